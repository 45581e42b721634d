// The detections list of the zone: its rebuilds, its selection both ways,
// the moves of its current row and the open state of its sections; the prism
// choice; the saved layout; the zone's events.

#include <algorithm>
#include <functional>
#include <tuple>

#include <QApplication>
#include <QCloseEvent>
#include <QDataStream>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QStackedWidget>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/TooltipQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/BarreDeControle.h"
#include "Quorvel/correction-zone/IFenetreCorrecteur.h"
#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/core/DTreeViewRapide.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// The key of a section title's open state: its filter's unique identifier;
// empty for a title without filter.
QString CleSection(ElementLDD const *element)
{
    if (element == nullptr || element->DonneFiltre() == nullptr)
        return {};
    nbk::ChaineN const id = element->DonneFiltre()->DonneIdUnique();
    std::u16string_view const vue = id.Prete();
    return QString::fromUtf16(vue.data(), static_cast<qsizetype>(vue.size()));
}

UniChaine Cle(char const *cle) { return UniChaine(QString::fromLatin1(cle)); }

// The registry keeps numbers, strings, string lists and bytes: a map would be
// written as an empty string, and a boolean comes back as the number 0 or 1.
// The sections' open states therefore go to the store as the map's own
// stream form behind a header of ours, which keeps "seen, never opened"
// (an invalid value) apart from false.
constexpr quint32 kEnteteOuvertures = 0x514F5344; // "QOSD"

// Only what the zone itself records: true, false, or seen (invalid).
bool EstEtatSection(QVariant const &valeur)
{
    return !valeur.isValid() || valeur.typeId() == QMetaType::Bool;
}

QByteArray EncodeOuvertures(QVariantMap const &ouvertures)
{
    QVariantMap propres;
    for (auto it = ouvertures.begin(); it != ouvertures.end(); ++it)
        if (EstEtatSection(*it))
            propres.insert(it.key(), *it);
    QByteArray octets;
    QDataStream flux(&octets, QIODevice::WriteOnly);
    flux.setVersion(QDataStream::Qt_6_0);
    flux << kEnteteOuvertures << propres;
    return octets;
}

// The map read back: from the bytes written above, or a map kept in memory
// by the store. Anything else, or bytes that do not read whole, gives none.
QVariantMap DecodeOuvertures(QVariant const &valeur)
{
    QVariantMap lue;
    if (valeur.typeId() == QMetaType::QVariantMap) {
        lue = valeur.toMap();
    } else if (valeur.typeId() == QMetaType::QByteArray) {
        QByteArray const octets = valeur.toByteArray();
        QDataStream flux(octets);
        flux.setVersion(QDataStream::Qt_6_0);
        quint32 entete = 0;
        flux >> entete;
        if (flux.status() != QDataStream::Ok || entete != kEnteteOuvertures)
            return {};
        flux >> lue;
        if (flux.status() != QDataStream::Ok || !flux.atEnd())
            return {};
    } else {
        return {};
    }
    for (auto it = lue.begin(); it != lue.end();)
        it = EstEtatSection(*it) ? std::next(it) : lue.erase(it);
    return lue;
}

// The panel flag as the store gives it back: a boolean, or the registry's
// number for one. A string or any other number is no choice of the user.
bool LisBooleen(QVariant const &valeur, bool defaut)
{
    if (valeur.typeId() == QMetaType::Bool)
        return valeur.toBool();
    if (valeur.typeId() == QMetaType::Int || valeur.typeId() == QMetaType::UInt ||
        valeur.typeId() == QMetaType::LongLong) {
        qlonglong const n = valeur.toLongLong();
        if (n == 0 || n == 1)
            return n == 1;
    }
    return defaut;
}

QString TexteInstantane(ElementLDD const &element, int noTexte)
{
    return QString::fromStdU16String(element.DonneTexteAffiche(noTexte).DonneChaineNonFormatee().Texte());
}

} // namespace

// ---- Rebuilds ----

void ZoneCorrection::AjouteAInstantane(ElementLDD *element, int profondeur, std::size_t &rang, bool &different)
{
    // The stored snapshot is brought up to date in place, row by row: with
    // nothing changed nothing is written or copied.
    if (rang == lignesInstantane.size()) {
        lignesInstantane.emplace_back();
        different = true;
    }
    LigneInstantane &ligne = lignesInstantane[rang++];
    VersionTextesLDD version;
    bool const versionnee = element->DonneVersionTextes(version);
    version.globale = ElementLDD::DonneGenerationGlobale();
    version.propre = element->DonneGenerationPropre();
    uint64_t const numero = element->DonneNumeroCreation();
    bool const memesTextes = versionnee && ligne.versionnee && ligne.numero == numero && ligne.version == version &&
                             ElementLDD::MemoireTextesActive() && !ElementLDD::VerificationTextesActive();
    if (!memesTextes) {
        QString texte0 = TexteInstantane(*element, 0);
        QString texte1 = TexteInstantane(*element, 1);
        if (texte0 != ligne.texte0) {
            ligne.texte0 = std::move(texte0);
            different = true;
        }
        if (texte1 != ligne.texte1) {
            ligne.texte1 = std::move(texte1);
            different = true;
        }
        ligne.numero = numero;
        ligne.versionnee = versionnee;
        ligne.version = version;
    }
    int const index = element->DonneIndex();
    bool const coche = element->EstCoche();
    // Deep trees are compared by their first levels only: their rows come
    // from the same nodes.
    int const n = profondeur > 8 ? -1 : element->DonneNbEnfantsAffiches();
    if (index != ligne.index || coche != ligne.coche || n != ligne.nbEnfants) {
        ligne.index = index;
        ligne.coche = coche;
        ligne.nbEnfants = n;
        different = true;
    }
    // The reference is not used past this point: the children may grow the
    // vector.
    for (int i = 0; i < n; ++i)
        if (ElementLDD *enfant = element->DonneEnfant(i, false))
            AjouteAInstantane(enfant, profondeur + 1, rang, different);
}

bool ZoneCorrection::ActualiseInstantane(ElementLDD *racine)
{
    bool different = !instantanePris || racine != racineInstantane;
    std::size_t rang = 0;
    if (racine != nullptr)
        AjouteAInstantane(racine, 0, rang, different);
    if (rang != lignesInstantane.size()) {
        lignesInstantane.resize(rang);
        different = true;
    }
    racineInstantane = racine;
    instantanePris = true;
    return different;
}

void ZoneCorrection::OublieInstantane()
{
    lignesInstantane.clear();
    racineInstantane = nullptr;
    instantanePris = false;
}

void ZoneCorrection::ActualiseListeDetections()
{
    if (fermeture || modeleDetections == nullptr)
        return;
    ElementLDD *const racine = DonneRacineCourante();
    // Each sentence a replace-all changes comes back from the engine, and
    // every slice of that work would read the whole list again for rows the
    // run changes a moment later: the list is read once, at the run's end.
    // Meanwhile it shows the rows it holds (a row that goes resets the model
    // as ever); another root or another list is shown at once.
    if (remplacerToutEnCours && pileListes->currentIndex() == 0 && instantanePris && racine == racineInstantane &&
        modeleDetections->DonneRacine() == racine) {
        listeRetenueParRemplacerTout = true;
        return;
    }
    listeRetenueParRemplacerTout = false;
    if (pileListes->currentIndex() == 0) {
        int const defilement = vueDetections->verticalScrollBar()->value();
        bool const change = ActualiseInstantane(racine);
        std::vector<ElementLDD *> selectionnes;
        if (change)
            DonneElementsSelectionnes(selectionnes);
        bool const racineChangee = modeleDetections->MetsRacine(racine);
        vueDetections->setSelectionMode(EstEnReformulation() ? QAbstractItemView::SingleSelection
                                                             : QAbstractItemView::ExtendedSelection);
        modeleContexte->MetsRacine(nullptr);
        if (change) {
            StMaListeCorrectionEnEditionProgrammationelle garde(*this);
            // The model's reset drops the rows the list kept.
            if (!racineChangee) {
                modeleDetections->MetsRacine(nullptr);
                modeleDetections->MetsRacine(racine);
            }
            RetablisOuvertureSections();
            bool const inspection = ctrl != nullptr && ctrl->prismeCourant != nullptr &&
                                    Prisme::FiltreInspection() != nullptr &&
                                    ctrl->prismeCourant->DescendantDeOuEgal(Prisme::FiltreInspection());
            vueDetections->verticalScrollBar()->setValue(inspection ? 0 : defilement);
        }
        if (racine != nullptr && racine->DonneNbEnfantsAffiches() > 0) {
            etiquetteAucunRes->hide();
            barreOccupee->hide();
        } else {
            Filtre const *filtre = ctrl != nullptr ? ctrl->prismeCourant : nullptr;
            bool const correction = filtre != nullptr && filtre->EstFiltreDeCorrection();
            etiquetteAucunRes->setText(correction ? TraduisTexteQuorvel("Aucune détection") : TraduisTexteQuorvel("Aucun résultat"));
            barreOccupee->hide();
            etiquetteAucunRes->show();
        }
        vueDetections->viewport()->update();
        if (change && !racineChangee && !selectionnes.empty())
            SelectionneElementsDansListe(selectionnes);
        if (selectionARetrouver)
            RetrouveSelectionParCles();
    } else if (pileListes->currentIndex() == 1) {
        int const defilement = vueContexte->verticalScrollBar()->value();
        modeleContexte->MetsRacine(racine);
        modeleDetections->MetsRacine(nullptr);
        OublieInstantane();
        etiquetteAucunRes->hide();
        vueContexte->verticalScrollBar()->setValue(defilement);
        vueContexte->viewport()->update();
    } else {
        etiquetteAucunRes->hide();
    }
}

void ZoneCorrection::AfficheListe(int liste)
{
    if (liste == 0 || liste == 1)
        pileListes->setCurrentIndex(liste);
}

bool ZoneCorrection::LDDEstOuverte() const { return panneauDetections != nullptr && panneauDetections->isVisible(); }

bool ZoneCorrection::PanneauxSontCaches() const { return !LDDEstOuverte(); }

void ZoneCorrection::DonneElementsSelectionnes(std::vector<ElementLDD *> &elements) const
{
    if (modeleDetections == nullptr || vueDetections == nullptr)
        return;
    // A list that shows another root than the current one gives nothing.
    if (modeleDetections->DonneRacine() != DonneRacineCourante())
        return;
    for (QModelIndex const &index : vueDetections->selectionModel()->selectedIndexes())
        if (ElementLDD *e = modeleDetections->DonneElement(index))
            elements.push_back(e);
}

void ZoneCorrection::DonneRangeesSelectionnees(std::vector<RangeeSelectionnee> &rangees) const
{
    std::vector<ElementLDD *> elements;
    DonneElementsSelectionnes(elements);
    for (ElementLDD *e : elements)
        rangees.push_back({e, e->DonneNumeroCreation()});
}

void ZoneCorrection::SelectionneElementsDansListe(std::vector<ElementLDD *> const &elements)
{
    if (modeleDetections == nullptr)
        return;
    QItemSelection selection;
    QModelIndex premier;
    for (ElementLDD *e : elements) {
        QModelIndex const index = modeleDetections->DonneIndexElement(e);
        if (!index.isValid())
            continue;
        if (!premier.isValid())
            premier = index;
        selection.select(index, index);
    }
    if (selection.isEmpty())
        return;
    StMaListeCorrectionEnEditionProgrammationelle garde(*this);
    if (elements.size() == 1)
        vueDetections->selectionModel()->setCurrentIndex(premier, QItemSelectionModel::Select);
    else
        vueDetections->selectionModel()->select(selection, QItemSelectionModel::Select);
}

bool ZoneCorrection::CleLigne::operator<(CleLigne const &autre) const
{
    auto const champs = [](CleLigne const &c) { return std::tie(c.document, c.phrase, c.premier, c.dernier, c.groupe); };
    if (champs(*this) != champs(autre))
        return champs(*this) < champs(autre);
    return std::less<Filtre const *>()(filtre, autre.filtre);
}

std::unordered_map<Affichage const *, int> ZoneCorrection::DonneRangsAffiches() const
{
    std::unordered_map<Affichage const *, int> rangs;
    if (ctrl == nullptr)
        return rangs;
    int rang = 0;
    for (Affichage const *a : ctrl->affichagesAffiches)
        rangs.emplace(a, rang++);
    return rangs;
}

std::optional<ZoneCorrection::CleLigne>
ZoneCorrection::DonneCleLigne(ElementLDD const &element, std::unordered_map<Affichage const *, int> const &rangs) const
{
    Affichage *affichage = element.DonneAffichage();
    if (affichage == nullptr || ctrl == nullptr)
        return std::nullopt;
    CleLigne cle;
    // A group row (the cases of one word) stands for its representative's
    // place.
    ElementLDD const *cible = &element;
    auto const place = [](ElementLDD const *e) {
        return dynamic_cast<DetectionMot const *>(e) != nullptr || dynamic_cast<DetectionIntervalle const *>(e) != nullptr;
    };
    if (!place(cible)) {
        cle.groupe = true;
        cible = element.DonneRepresentant();
        if (cible == nullptr || cible == &element || !place(cible))
            return std::nullopt;
    }
    if (auto const *mot = dynamic_cast<DetectionMot const *>(cible)) {
        if (mot->DonneJeton() == nullptr)
            return std::nullopt;
        cle.premier = cle.dernier = mot->DonneJeton()->DonneNoJeton();
    } else {
        auto const *intervalle = static_cast<DetectionIntervalle const *>(cible);
        cle.premier = intervalle->DonneDebut();
        cle.dernier = intervalle->DonneFin();
    }
    auto const trouve = rangs.find(affichage);
    if (trouve == rangs.end())
        return std::nullopt;
    cle.phrase = trouve->second;
    cle.document = affichage->DonneNoDocument();
    cle.filtre = element.DonneFiltre();
    return cle;
}

void ZoneCorrection::NoteClesSelection()
{
    selectionARetrouver = false;
    clesSelection.clear();
    if (modeleDetections == nullptr || vueDetections == nullptr)
        return;
    QModelIndexList const lignes = vueDetections->selectionModel()->selectedRows();
    if (lignes.isEmpty())
        return;
    auto const rangs = DonneRangsAffiches();
    for (QModelIndex const &index : lignes)
        if (ElementLDD const *e = modeleDetections->DonneElement(index))
            if (std::optional<CleLigne> cle = DonneCleLigne(*e, rangs))
                clesSelection.push_back(*cle);
    std::sort(clesSelection.begin(), clesSelection.end());
}

void ZoneCorrection::RetrouveSelectionParCles()
{
    if (modeleDetections == nullptr || vueDetections == nullptr || clesSelection.empty())
        return;
    QItemSelection selection;
    std::size_t trouvees = 0;
    auto const rangs = DonneRangsAffiches();
    std::function<void(QModelIndex const &, int)> parcours = [&](QModelIndex const &parent, int profondeur) {
        int const n = modeleDetections->rowCount(parent);
        for (int r = 0; r < n && trouvees < clesSelection.size(); ++r) {
            QModelIndex const index = modeleDetections->index(r, 0, parent);
            if (ElementLDD const *e = modeleDetections->DonneElement(index)) {
                std::optional<CleLigne> const cle = DonneCleLigne(*e, rangs);
                if (cle.has_value() && std::binary_search(clesSelection.begin(), clesSelection.end(), *cle)) {
                    ++trouvees;
                    if (!vueDetections->selectionModel()->isSelected(index))
                        selection.select(index, index);
                }
            }
            if (profondeur < 8)
                parcours(index, profondeur + 1);
        }
    };
    parcours(QModelIndex(), 0);
    // Rows not made yet (the sentence's own analysis still to come) are
    // looked for at the next rebuild.
    if (trouvees == clesSelection.size())
        selectionARetrouver = false;
    if (selection.isEmpty())
        return;
    CtrlCorrecteur::StDrapeauSauve garde(retrouveSelection, true);
    StMaListeCorrectionEnEditionProgrammationelle programme(*this);
    vueDetections->selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void ZoneCorrection::DeselectionneElement(ElementLDD *element)
{
    if (modeleDetections == nullptr || element == nullptr)
        return;
    StMaListeCorrectionEnEditionProgrammationelle garde(*this);
    for (QModelIndex const &index : vueDetections->selectionModel()->selectedIndexes())
        if (modeleDetections->DonneElement(index) == element) {
            vueDetections->selectionModel()->select(index, QItemSelectionModel::Deselect);
            return;
        }
}

void ZoneCorrection::DefileVersSelectionListe()
{
    DTreeViewRapide *liste = nullptr;
    if (vueContexte->isVisible())
        liste = vueContexte;
    else if (vueDetections->isVisible())
        liste = vueDetections;
    if (liste == nullptr)
        return;
    QModelIndexList const selection = liste->selectionModel()->selectedRows();
    if (!selection.isEmpty())
        liste->scrollTo(selection.first(), QAbstractItemView::PositionAtCenter);
}

void ZoneCorrection::SelectionneEtMontreLigne(QModelIndex const &index)
{
    DTreeViewRapide *liste = pileListes->currentIndex() == 1 ? vueContexte : vueDetections;
    StMaListeCorrectionEnEditionProgrammationelle garde(*this);
    if (!liste->selectionModel()->isSelected(index)) {
        if (!liste->viewport()->rect().contains(liste->visualRect(index)))
            liste->scrollTo(index, QAbstractItemView::PositionAtCenter);
        liste->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Current |
                                                            QItemSelectionModel::Rows);
    }
    liste->viewport()->update();
}

void ZoneCorrection::RafraichisListeCorrections(ElementLDD *element, bool replie)
{
    if (fermeture)
        return;
    DTreeViewRapide *liste = nullptr;
    if (pileListes->currentIndex() == 0)
        liste = vueDetections;
    else if (pileListes->currentIndex() == 1)
        liste = vueContexte;
    if (liste == nullptr)
        return;
    auto *modele = static_cast<ListeCorrModele *>(liste->model());
    QModelIndex const index = modele != nullptr && element != nullptr ? modele->DonneIndexElement(element)
                                                                      : QModelIndex();
    if (!index.isValid()) {
        StMaListeCorrectionEnEditionProgrammationelle garde(*this);
        liste->selectionModel()->clearSelection();
        return;
    }
    QModelIndex cible = index;
    QModelIndex const parent = index.parent();
    if (replie) {
        if (parent.isValid() && liste->isExpanded(parent) && !modele->EstTitreDeSection(parent)) {
            liste->collapse(parent);
            cible = parent;
        }
    } else {
        QModelIndex courant = index;
        while (courant.parent().isValid() && !liste->isExpanded(courant.parent()))
            courant = courant.parent();
        cible = courant;
    }
    SelectionneEtMontreLigne(cible);
}

void ZoneCorrection::DeplaceLigneCourante(int sens)
{
    if (modeleDetections == nullptr || vueDetections == nullptr || !vueDetections->selectionModel()->hasSelection())
        return;
    QModelIndex const courant = vueDetections->currentIndex();
    ElementLDD *const element = modeleDetections->DonneElement(courant);
    if (!courant.isValid() || element == nullptr)
        return;
    bool const suivant = sens == 1;
    auto const pas = [this, suivant](QModelIndex const &i) {
        return suivant ? vueDetections->indexBelow(i) : vueDetections->indexAbove(i);
    };
    auto const detection = [](ElementLDD const *e) { return e != nullptr && !e->EstTitreDeSection() && e->EstContenu(); };
    QModelIndex trouve;
    if (!suivant || element->EstVisibleSelonRecherche()) {
        QModelIndex depuis = courant;
        for (QModelIndex i = pas(depuis); i.isValid(); depuis = i, i = pas(i)) {
            ElementLDD *e = modeleDetections->DonneElement(i);
            ElementLDDParent *groupe = e != nullptr && e->EstTroncage() ? e->DonneParent() : nullptr;
            if (groupe != nullptr && groupe->DonneModeTroncage() == ElementLDDParent::kTronque && ctrl != nullptr) {
                // The walk reaches the cut of a shortened group: the group is
                // shown whole, and the walk goes on from the row it came
                // from, into the rows that were hidden.
                ElementLDD *const pivot = modeleDetections->DonneElement(depuis);
                ctrl->BasculeTroncage(groupe);
                {
                    StMaListeCorrectionEnEditionProgrammationelle garde(*this);
                    ElementLDD *const racine = DonneRacineCourante();
                    modeleDetections->MetsRacine(nullptr);
                    modeleDetections->MetsRacine(racine);
                    RetablisOuvertureSections();
                }
                i = pivot != nullptr ? modeleDetections->DonneIndexElement(pivot) : QModelIndex();
                if (!i.isValid())
                    break;
                continue;
            }
            if (detection(e)) {
                trouve = i;
                break;
            }
        }
    } else {
        // The current row is hidden by the free search: the next row shown
        // under it is taken only when it belongs to another group.
        for (QModelIndex i = pas(courant); i.isValid(); i = pas(i)) {
            ElementLDD *e = modeleDetections->DonneElement(i);
            if (detection(e) && e->EstVisibleSelonRecherche()) {
                if (i.parent() != courant.parent())
                    trouve = i;
                break;
            }
        }
    }
    if (trouve.isValid())
        vueDetections->setCurrentIndex(trouve);
}

// ---- The user's selection in the list ----

void ZoneCorrection::PriseSelectionListeCorrection(QItemSelection const &, QItemSelection const &)
{
    // The user's choice is recorded; what the program selects while the
    // list is made anew (the current row, say) does not replace the rows to
    // find again.
    if (!retrouveSelection && (editionProgrammatique == 0 || !selectionARetrouver))
        NoteClesSelection();
    if (editionProgrammatique > 0 || !EstPrete())
        return;
    ctrl->SelectionListeModifiee();
}

void ZoneCorrection::PriseListeDetectionClicked(QModelIndex const &index)
{
    if (!EstPrete() || !index.isValid())
        return;
    ElementLDD *element = modeleDetections->DonneElement(index);
    if (element == nullptr)
        return;
    switch (element->DonneTypeLigne()) {
    case ElementLDD::kLigneTitreSection:
        if (vueDetections->isExpanded(index))
            element->RetablisTroncage();
        vueDetections->setExpanded(index, !vueDetections->isExpanded(index));
        ActualiseListeDetections();
        RetablisOuvertureSections();
        break;
    case ElementLDD::kLigneTroncage:
        if (element->EstChargementDeResultats()) {
            if (element->ChargementEstInterrompu())
                ctrl->ClicChargementInterrompu();
            else
                ctrl->ClicChargementReformulations();
            if (!element->EstEnChargement())
                vueDetections->viewport()->setCursor(Qt::PointingHandCursor);
        } else if (ElementLDDParent *parent = element->DonneParentAffiche()) {
            ctrl->BasculeTroncage(parent);
            ActualiseListeDetections();
            RetablisOuvertureSections();
        }
        break;
    default:
        break;
    }
}

void ZoneCorrection::PriseClicARetardementDansListeCorr()
{
    // The row may have gone with a rebuild since the click.
    if (!EstPrete() || !indexClicDiffere.isValid()) {
        indexClicDiffere = QPersistentModelIndex();
        return;
    }
    if (vueDetections->isVisible())
        vueDetections->selectionModel()->select(QModelIndex(indexClicDiffere), QItemSelectionModel::Clear |
                                                                                   QItemSelectionModel::Select |
                                                                                   QItemSelectionModel::Rows);
    indexClicDiffere = QPersistentModelIndex();
}

void ZoneCorrection::MetsOuvertureSection(QModelIndex const &index, bool ouvert)
{
    if (editionProgrammatique > 0 || modeleDetections == nullptr || !modeleDetections->EstTitreDeSection(index))
        return;
    QString const cle = CleSection(modeleDetections->DonneElement(index));
    if (!cle.isEmpty())
        ouverturesSections.insert(cle, ouvert);
}

void ZoneCorrection::PriseLDDOuvert(QModelIndex const &index) { MetsOuvertureSection(index, true); }

void ZoneCorrection::PriseLDDFermay(QModelIndex const &index) { MetsOuvertureSection(index, false); }

// ---- Prisms ----

// SelectionnePrisme goes through the panes (ZoneCorrectionVolets.cpp).

// ---- The saved layout ----

void ZoneCorrection::RetablisDisposition()
{
    PrefsQt *prefs = PrefsQt::Instance();
    if (prefs == nullptr)
        return;
    bool const montrer = LisBooleen(prefs->DonneValeur(Cle(kCleLDDVisible), true), true);
    if (fenetre != nullptr)
        fenetre->MontreListeDetections(montrer);
    else
        panneauDetections->setVisible(montrer);
    adjustSize();
    bool const multi = fenetre != nullptr && fenetre->EstMultiDocument();
    QVariant const etat = prefs->DonneValeur(Cle(multi ? kCleSeparateursMultiDoc : kCleSeparateurs));
    if (etat.isValid() && etat.typeId() == QMetaType::QByteArray && !etat.toByteArray().isEmpty()) {
        // A state the splitter does not take, or that would hide one of its
        // panes, leaves it as built.
        QByteArray const avant = separateur->saveState();
        bool const documentsVisibles = !panneauDocuments->isHidden();
        bool const pris = separateur->restoreState(etat.toByteArray());
        bool const complet = !zoneTexte->isHidden() && !panneauDetections->isHidden() &&
                             panneauDocuments->isHidden() != documentsVisibles;
        if (!pris || !complet) {
            separateur->restoreState(avant);
            zoneTexte->show();
            panneauDetections->setVisible(montrer);
            panneauDocuments->setVisible(documentsVisibles);
        }
    }
    ouverturesSections = DecodeOuvertures(prefs->DonneValeur(Cle(kCleOuvertureLDD)));
    RetablisOuvertureSections();
    barreDeControle->LisPreferences();
}

void ZoneCorrection::RetablisOuvertureSections()
{
    if (modeleDetections == nullptr || vueDetections == nullptr)
        return;
    StMaListeCorrectionEnEditionProgrammationelle garde(*this);
    for (int ligne = 0; ligne < modeleDetections->rowCount(); ++ligne) {
        QModelIndex const index = modeleDetections->index(ligne, 0);
        ElementLDD *element = modeleDetections->DonneElement(index);
        if (element == nullptr)
            continue;
        bool voulu = element->EstEntete() || modeleDetections->EstOuvert(index);
        if (element->EstTitreDeSection()) {
            QString const cle = CleSection(element);
            if (!cle.isEmpty()) {
                auto it = ouverturesSections.find(cle);
                if (it == ouverturesSections.end())
                    ouverturesSections.insert(cle, QVariant());
                else if (it->isValid() && it->typeId() == QMetaType::Bool)
                    // The user's choice wins over the open state a header row
                    // is built with: a section the user closed stays closed
                    // through the rebuilds that follow each slice of work.
                    voulu = it->toBool();
            }
        }
        vueDetections->collapse(index);
        if (voulu)
            vueDetections->expand(index);
    }
}

void ZoneCorrection::SauvegardeDisposition()
{
    // A hidden tab keeps the values another tab saved.
    if (!isVisible())
        return;
    PrefsQt *prefs = PrefsQt::Instance();
    if (prefs == nullptr)
        return;
    bool const multi = fenetre != nullptr && fenetre->EstMultiDocument();
    prefs->MetsValeur(Cle(multi ? kCleSeparateursMultiDoc : kCleSeparateurs), separateur->saveState());
    prefs->MetsValeur(Cle(kCleOuvertureLDD), EncodeOuvertures(ouverturesSections));
    prefs->MetsValeur(Cle(kCleLDDVisible), LDDEstOuverte());
    barreDeControle->SauvePreferences();
}
