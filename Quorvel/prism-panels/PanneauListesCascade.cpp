/*
 * Turns a prism's sub-tree into nested drop-down lines and gives the controller the prism they end
 * on. CreeLignes walks the tree recursively, fills a line for a prism with children and restores
 * current entries from the controller's check states. A new current entry travels from the combo
 * box through SignalChoixFiltre to PriseChoixFiltre, which applies the deepest choice, updates the
 * check states and writes the preferences. Lines hold the controller by reference and prisms by
 * bare pointer, so both must outlive them.
 */
#include "Quorvel/prism-panels/PanneauListesCascade.h"

#include <memory>

#include <QGridLayout>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/prism-panels/IZonePanneaux.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/core/DComboBox.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/LiensPrismes.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// The language the panels' filters must serve: the panel's, else the text's,
// else the application's.
eLangue LangueAffichage(CtrlCorrecteur const &ctrl)
{
    // A value other than French or English falls through to the next source: with languePanneau at
    // a third value and langue at Anglais, the answer is Anglais.
    if (ctrl.languePanneau == eLangue::Francais || ctrl.languePanneau == eLangue::Anglais)
        return ctrl.languePanneau;
    if (ctrl.langue == eLangue::Francais || ctrl.langue == eLangue::Anglais)
        return ctrl.langue;
    return Traductions::DonneLanguePourApplicationCourante();
}

QString Titre(ContextePerso const *contexte, Filtre const *prisme)
{
    if (prisme == nullptr)
        return {};
    if (contexte != nullptr)
        return QString(prisme->DonneChainePourTitre(*contexte));
    return QString(UniChaine(LocaliserPourApplication(prisme->DonneChaine())));
}

} // namespace

// The pointer is stored as an integer so that findData can compare entries by plain value. The
// entry doesn't own the prism, which has to live at least as long.
QVariant LigneInspection::DonneeDe(Filtre const *prisme)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(prisme));
}

// Data that was never set converts to 0 and so to null, which is how separators and the "Tous"
// entry read back as having no prism.
Filtre const *LigneInspection::PrismeDe(QVariant const &donnee)
{
    return reinterpret_cast<Filtre const *>(donnee.value<quintptr>());
}

// ---- A line ----

LigneInspection::LigneInspection(Filtre const *p, CtrlCorrecteur &c, QWidget *parent)
    : QFrame(parent), prisme(p), liste(new DComboBox(this)), ctrl(c)
{
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    if (PanneauInspection::DonneFiltreDeuxiemeNiveau(prisme) != prisme)
        disposition->addSpacing(5);
    liste->setMaxVisibleItems(kMaxEntreesVisibles);
    liste->setObjectName(QStringLiteral("ListeInspection"));
    disposition->addWidget(liste);
    connect(liste, &QComboBox::currentIndexChanged, this, [this](int index) {
        emit SignalChoixFiltre(index < 0 ? nullptr
                                         : PrismeDe(liste->itemData(index, kRolePrisme)));
    });
}

// The entry starts with an empty text, so ActualiseTextes must run afterwards to name it. A
// subtitle opens a new group, hence the separator before it unless it comes first.
void LigneInspection::AjouteElementFiltre(Filtre const *enfant)
{
    if (enfant == nullptr)
        return;
    bool const sousTitre = enfant->EstSousTitre();
    if (sousTitre && liste->count() > 0)
        liste->insertSeparator(liste->count());
    QVariant const donnee = DonneeDe(enfant);
    liste->addItem(QString(), donnee);
    liste->setItemData(liste->count() - 1, donnee, kRolePrisme);
    if (sousTitre)
        if (auto *modele = qobject_cast<QStandardItemModel *>(liste->model()))
            if (QStandardItem *item = modele->item(liste->count() - 1))
                item->setEnabled(false);
}

Filtre const *LigneInspection::DonneFiltreChoisi() const
{
    int const i = liste->currentIndex();
    // A line without entries (every child inactive for the panel language)
    // stands for its prism as a whole.
    if (i < 0)
        return prisme;
    // "Tous" carries no prism, so this role is tested before the prism role is read; otherwise the
    // answer would be null.
    if (liste->itemData(i, kRoleTous).toBool())
        return prisme;
    return PrismeDe(liste->itemData(i, kRolePrisme));
}

Filtre const *LigneInspection::DonneFiltreLePlusProfond() const
{
    // Follows the chosen entry into the sub-line of the same prism, then repeats there. With the
    // top line on A and A's line on B, a prism without a line, the result is B; with A's line on
    // "Tous" it is A. Comparing with prisme ends the descent, because a line on "Tous" or without
    // entries answers with its own prism.
    Filtre const *choisi = DonneFiltreChoisi();
    if (choisi != nullptr && choisi != prisme)
        for (LigneInspection *sousLigne : sousLignes)
            if (sousLigne->prisme == choisi)
                return sousLigne->DonneFiltreLePlusProfond();
    return choisi;
}

void LigneInspection::ActualiseVisibilite(Filtre const *choixParent)
{
    // The second-level line shows whatever the argument, so a refresh can start from ligneHaut
    // with nullptr.
    if (PanneauInspection::DonneFiltreDeuxiemeNiveau(prisme) != prisme &&
        (choixParent == nullptr || choixParent != prisme)) {
        setVisible(false);
        return;
    }
    setVisible(true);
    Filtre const *choisi = DonneFiltreChoisi();
    for (LigneInspection *sousLigne : sousLignes)
        sousLigne->ActualiseVisibilite(choisi);
}

void LigneInspection::ActualiseTextes(ContextePerso const *contexte)
{
    // The sum builds up in entry order, so "Tous" has to come last, where CreeLignes puts it.
    // Counts of 3, 0 and 2 give entries with (3), no number and (2), then "Tous (5)". Subtitles
    // add nothing.
    long long somme = 0;
    for (int i = 0; i < liste->count(); ++i) {
        if (liste->itemData(i, kRoleTous).toBool()) {
            liste->setItemText(i, somme < 1 ? QString(TraduisTexteQuorvel("Tous"))
                                            : QString(FormateTexteQuorvel("Tous ({1})", UniChaine(QString::number(somme)))));
            continue;
        }
        auto const *enfant = PrismeDe(liste->itemData(i, kRolePrisme));
        if (enfant == nullptr)
            continue; // a separator
        QString const titre = Titre(contexte, enfant);
        if (enfant->EstSousTitre()) {
            liste->setItemText(i, QStringLiteral("%1 :").arg(titre));
            continue;
        }
        int const n = ctrl.DonneNbDetectionsPrisme(enfant);
        liste->setItemText(i, n < 1 ? titre : QStringLiteral("%1 (%2)").arg(titre).arg(n));
        if (n > 0)
            somme += n;
    }
    for (LigneInspection *sousLigne : sousLignes)
        sousLigne->ActualiseTextes(contexte);
}

// ---- The panel ----

PanneauInspection::PanneauInspection(CtrlCorrecteur &c, Filtre const *p, QWidget *parent)
    : PanneauParent(c, parent, false), prisme(p)
{
    setObjectName(QStringLiteral("PanneauInspection"));
    EnleveMargeHautContenu();
    MetsStylePanneauTertiaireBordure(this, false);
    // The style call above has just given this layout side margins of 8 pixels, so the reset has
    // to come after it.
    if (layout() != nullptr)
        layout()->setContentsMargins(0, 0, 0, 0);
    DonneLayoutContenu()->setContentsMargins(0, 0, 0, 0);
    DonneGrilleControles()->setContentsMargins(0, 0, 0, 0);
    // The spacer takes row 0. CreeLignes adds lines at rowCount(), which is at least 1 in a
    // QGridLayout, so they never share its cell.
    if (prisme != nullptr && prisme->ResultatsParLangue())
        DonneGrilleControles()->addItem(new QSpacerItem(0, 8, QSizePolicy::Minimum, QSizePolicy::Minimum), 0, 0);
    CreeLignes(prisme, nullptr);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    DonneLayoutContenu()->addSpacing(5);
}

PanneauInspection::~PanneauInspection() = default;

bool PanneauInspection::EstPrismeInspection(Filtre const *prisme)
{
    return prisme != nullptr && prisme->EstFiltreDInspection() && prisme->APanneauSecondaire() &&
           prisme != Prisme::FiltreRechercheLibre();
}

Filtre const *PanneauInspection::DonneFiltreDeuxiemeNiveau(Filtre const *prisme)
{
    for (Filtre const *f = prisme; f != nullptr; f = f->DonneParent())
        if (f->EstDeuxiemeNiveau())
            return f;
    return nullptr;
}

std::vector<Filtre const *> PanneauInspection::DonneEnfants(Filtre const *prisme)
{
    std::vector<Filtre const *> enfants;
    // The prism itself is left out because CreeLignes recurses into the children and would never
    // end on a prism listed as its own child.
    for (Filtre const *enfant : libparlance::DonneFillesPrisme(prisme))
        if (enfant != nullptr && enfant != prisme)
            enfants.push_back(enfant);
    return enfants;
}

IZonePanneaux *PanneauInspection::Zone() const
{
    return ZoneDuWidget(const_cast<PanneauInspection *>(this));
}

void PanneauInspection::CreeLignes(Filtre const *f, LigneInspection *parent)
{
    std::vector<Filtre const *> const enfants = DonneEnfants(f);
    // A leaf gets no line. If the top prism is one, ligneHaut stays null and DonneFiltreCourant
    // answers null.
    if (f == nullptr || enfants.empty())
        return;
    auto *ligne = new LigneInspection(f, ctrl, contenu);
    if (parent != nullptr)
        parent->AjouteSousLigne(ligne);
    else
        ligneHaut = ligne;
    QGridLayout *grilleLignes = DonneGrilleControles();
    grilleLignes->addWidget(ligne, grilleLignes->rowCount(), 0);
    lignes.append(ligne);

    eLangue const langue = LangueAffichage(ctrl);
    DComboBox *liste = ligne->DonneListe();
    bool choisi = false;
    for (Filtre const *enfant : enfants) {
        // An inactive child is skipped with its whole sub-tree: no entry, no lines.
        if (!enfant->ActifPourLangue(langue))
            continue;
        ligne->AjouteElementFiltre(enfant);
        CreeLignes(enfant, ligne);
        if (!enfant->EstSousTitre() && ctrl.DonneEtatCochePrisme(enfant->DonneId()) != 0) {
            // The index is looked up because separators shift positions. If several children are
            // checked, the last one wins; PriseChoixFiltre unchecks siblings so that one remains.
            int const i = liste->findData(LigneInspection::DonneeDe(enfant),
                                          LigneInspection::kRolePrisme, Qt::MatchExactly);
            if (i >= 0) {
                liste->setCurrentIndex(i);
                choisi = true;
            }
        }
    }
    if (f->AfficheLigneTous() && liste->count() > 0) {
        liste->insertSeparator(liste->count());
        liste->addItem(QString());
        liste->setItemData(liste->count() - 1, true, LigneInspection::kRoleTous);
        if (!choisi)
            liste->setCurrentIndex(liste->count() - 1);
    } else if (!choisi) {
        // With neither "Tous" nor a checked child, the first selectable entry becomes current. Qt
        // makes the first entry added to an empty combo box current, and that may be a subtitle,
        // so separators and disabled items are passed over.
        auto *modele = qobject_cast<QStandardItemModel *>(liste->model());
        for (int i = 0; i < liste->count(); ++i) {
            QStandardItem *item = modele != nullptr ? modele->item(i) : nullptr;
            bool const separateur = liste->itemData(i, Qt::AccessibleDescriptionRole).toString() ==
                                    QLatin1String("separator");
            if (!separateur && (item == nullptr || item->isEnabled())) {
                liste->setCurrentIndex(i);
                break;
            }
        }
    }
    // Nested calls run this too, on a tree still being built; the outermost call comes last and
    // refreshes the complete one.
    if (ligneHaut != nullptr) {
        ligneHaut->ActualiseVisibilite(nullptr);
        ligneHaut->ActualiseTextes(ctrl.contextePerso);
    }
    // Connected once the entries are in: building a line chooses nothing.
    connect(ligne, &LigneInspection::SignalChoixFiltre, this, &PanneauInspection::PriseChoixFiltre,
            Qt::UniqueConnection);
}

Filtre const *PanneauInspection::DonneFiltreCourant() const
{
    return ligneHaut != nullptr ? ligneHaut->DonneFiltreLePlusProfond() : nullptr;
}

void PanneauInspection::PriseChoixFiltre(Filtre const *f)
{
    if (ligneHaut != nullptr)
        ligneHaut->ActualiseVisibilite(nullptr);
    // The deepest choice is applied, not f: choosing A in the top line applies the entry that A's
    // own line is already on.
    Filtre const *profond = DonneFiltreCourant();
    if (profond != nullptr)
        ctrl.ChoisisPrisme(false, profond, false, false, false);
    if (IZonePanneaux *zone = Zone())
        zone->RedessineTexteCorrige();
    if (f != nullptr) {
        ctrl.MetsEtatCochePrisme(f->DonneId(), true);
    } else if (profond != nullptr) {
        // A null f comes from "Tous", where the line's own prism is the deepest choice. With its
        // children unchecked, CreeLignes falls back to "Tous" at the next build.
        for (Filtre const *enfant : DonneEnfants(profond))
            ctrl.MetsEtatCochePrisme(enfant->DonneId(), false);
    }
    // A choice made in another line of the same list unchecks the others, so
    // that the start restores the one the user sees.
    if (f != nullptr && f->DonneParent() != nullptr)
        for (Filtre const *frere : DonneEnfants(f->DonneParent()))
            if (frere != f)
                ctrl.MetsEtatCochePrisme(frere->DonneId(), false);
    // Written last, once the check states are final. The adapter is owned here and freed on
    // return; without a PrefsQt instance nothing is written.
    std::unique_ptr<Adaptateur1> adaptateur(ctrl.CreeAdaptateurPrismes());
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste(); prefs != nullptr && adaptateur != nullptr)
        prefs->EcrisAdaptateur(*adaptateur);
}

void PanneauInspection::showEvent(QShowEvent *evenement)
{
    PanneauParent::showEvent(evenement);
    // The pane applies the panel's prism as a whole: the choice kept from
    // the last time (or the last start) is the one the text shows.
    Filtre const *profond = DonneFiltreCourant();
    // The kept choice is applied only while the controller stands on the panel's whole prism, so
    // another current prism isn't replaced.
    if (profond != nullptr && profond != ctrl.prismeCourant && ctrl.prismeCourant == prisme) {
        ctrl.ChoisisPrisme(false, profond, false, false, false);
        if (IZonePanneaux *zone = Zone())
            zone->RedessineTexteCorrige();
    }
}

void PanneauInspection::Actualise()
{
    if (ligneHaut != nullptr)
        ligneHaut->ActualiseTextes(ctrl.contextePerso);
}

void PanneauInspection::Reconstruis()
{
    Actualise();
    for (LigneInspection *ligne : lignes)
        ligne->deleteLater();
    for (LigneInspection *ligne : lignes) {
        DonneGrilleControles()->removeWidget(ligne);
        ligne->hide();
        // The old line lives until the event loop deletes it; cut off from the panel, it can't
        // call PriseChoixFiltre on the new lines.
        disconnect(ligne, nullptr, this, nullptr);
    }
    lignes.clear();
    // CreeLignes sets this only if the prism has children, so the old pointer would otherwise
    // survive and lead to a line awaiting deletion.
    ligneHaut = nullptr;
    CreeLignes(prisme, nullptr);
    if (Filtre const *profond = DonneFiltreCourant())
        ctrl.ChoisisPrisme(false, profond, false, false, false);
    if (IZonePanneaux *zone = Zone())
        zone->RedessineTexteCorrige();
}
