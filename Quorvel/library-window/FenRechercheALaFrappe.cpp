#include "Quorvel/library-window/FenRechercheALaFrappe.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/library-window/CompleteurAvanceeItemDelegate.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/OperateurCritereMot.h"

namespace {

QString Traduis(std::string_view texte) { return QString(UniChaine(TraduisTexteQuorvel(texte))); }

} // namespace

FenRechercheALaFrappe::FenRechercheALaFrappe(ContextePerso const *contexte, QWidget *parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint), contexte(contexte), vue(new QListView(this)),
      modele(new QStandardItemModel(this))
{
    // The field keeps the focus while the user types: the list is shown
    // without being activated and never takes the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setObjectName(QStringLiteral("RechercheALaFrappe"));
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(1, 1, 1, 1);
    disposition->addWidget(vue);
    vue->setFocusPolicy(Qt::NoFocus);
    vue->setModel(modele);
    vue->setItemDelegate(new CompleteurAvanceeItemDelegate(vue));
    vue->setSelectionMode(QAbstractItemView::SingleSelection);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vue->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    vue->setMouseTracking(true);
    connect(vue, &QListView::clicked, this, [this](QModelIndex const &index) { ChoisisLigne(index.row()); });
}

FenRechercheALaFrappe::~FenRechercheALaFrappe() = default;

void FenRechercheALaFrappe::Vide()
{
    modele->clear();
    resultats.clear();
    texte.Vide();
}

void FenRechercheALaFrappe::MetsResultats(UniChaine const &leTexte, MotsResultats lesResultats,
                                          InterfaceRovavo::OptionProposition const &options)
{
    modele->clear();
    texte = leTexte;
    resultats = std::move(lesResultats);
    auto ajoute = [this](std::shared_ptr<ItemMenuRecherche> item) {
        auto *ligne = new QStandardItem;
        ligne->setData(QVariant::fromValue(std::move(item)), kRoleItemCompleteur);
        ligne->setEditable(false);
        modele->appendRow(ligne);
    };
    std::vector<SectionPropositions> sections;
    if (contexte)
        sections = RegroupePropositions(*contexte, texte, resultats, options);
    std::size_t montres = 0;
    for (SectionPropositions const &s : sections)
        montres += s.resultats.size();
    // The records the grouping leaves out (no section) are still offered,
    // after the groups: a word found is never hidden.
    if (montres < resultats.size() || sections.empty()) {
        sections.clear();
        sections.push_back({UniChaine(), resultats});
    }
    bool const titres = sections.size() > 1;
    for (SectionPropositions const &s : sections) {
        if (titres && !s.titre.EstVide())
            ajoute(std::make_shared<ItemMenuRechercheTitre>(s.titre));
        for (std::shared_ptr<Dictionnaire::MotResultat> const &r : s.resultats)
            if (r)
                ajoute(std::make_shared<ItemMenuRechercheProposition>(r, true, false, texte));
    }
    if (QString(texte).trimmed().isEmpty()) {
        AjouteRecherchesRecentes(ajoute);
    } else {
        // The near words, when the first word found is no exact form.
        if (options.operateur == rechercheavancee::kCorrespond &&
            (resultats.empty() || !resultats.front() || resultats.front()->DonneCategorie() != 0)) {
            ajoute(std::make_shared<ItemMenuRechercheLigne>());
            ajoute(std::make_shared<ItemMenuRechercheMotProche>(texte));
        }
        AjouteBasculeLangue(ajoute, options);
    }
    vue->clearSelection();
    vue->setCurrentIndex(QModelIndex());
    if (!AUneLigneChoisissable())
        hide();
}

void FenRechercheALaFrappe::AjouteBasculeLangue(Ajout const &ajoute,
                                                InterfaceRovavo::OptionProposition const &options)
{
    // The results' language: French when the search looked in French only.
    uint64_t const *const bits = options.options.DonneValeur(rdico::BitsLanguesActives);
    bool const francais = bits && *bits == (uint64_t{1} << static_cast<int>(eLangue::Francais));
    eLangue const autre = francais ? eLangue::Anglais : eLangue::Francais;
    if (!contexte || !contexte->DonnePrefs().LangueEstActive(autre))
        return;
    if (!resultats.empty())
        ajoute(std::make_shared<ItemMenuRechercheLigne>());
    UniChaine const libelle(francais ? Traduis("Afficher les résultats anglais")
                                     : Traduis("Afficher les résultats français"));
    ajoute(std::make_shared<ItemMenuRechercheBasculeLangue>(libelle, texte, options, 1));
    modele->item(modele->rowCount() - 1)->setData(raccourci.toString(QKeySequence::NativeText), kRoleRaccourciCompleteur);
}

void FenRechercheALaFrappe::AjouteRecherchesRecentes(Ajout const &ajoute)
{
    std::vector<RequeteBibliotheque> const recentes =
        ctrlBibliotheque ? ctrlBibliotheque->DonneRequetesRecentes() : std::vector<RequeteBibliotheque>();
    ContextePerso *const perso = ctrlBibliotheque ? ctrlBibliotheque->DonneContextePerso() : nullptr;
    std::vector<std::shared_ptr<ItemMenuRecherche>> lignes;
    // The newest last in the controller's list: shown first, each at its index.
    for (int i = static_cast<int>(recentes.size()) - 1; i >= 0; --i) {
        auto item = std::make_shared<ItemMenuRechercheHistorique>(recentes[static_cast<std::size_t>(i)], i, perso);
        if (!item->DonneLibelle().EstVide())
            lignes.push_back(std::move(item));
    }
    if (lignes.empty()) {
        ajoute(std::make_shared<ItemMenuRechercheAction>(UniChaine(Traduis("Aucune recherche récente")),
                                                         ItemMenuRechercheAction::kCodeEffaceHistorique, false));
        return;
    }
    ajoute(std::make_shared<ItemMenuRechercheTitre>(UniChaine(Traduis("Recherches récentes"))));
    for (std::shared_ptr<ItemMenuRecherche> &l : lignes)
        ajoute(std::move(l));
    ajoute(std::make_shared<ItemMenuRechercheLigne>());
    ajoute(std::make_shared<ItemMenuRechercheAction>(UniChaine(Traduis("Effacer les recherches récentes")),
                                                     ItemMenuRechercheAction::kCodeEffaceHistorique, true));
}

bool FenRechercheALaFrappe::AUneLigneChoisissable() const
{
    for (int i = 0; i < modele->rowCount(); ++i)
        if (LigneChoisissable(i))
            return true;
    return false;
}

bool FenRechercheALaFrappe::SelectionneItemRaccourci()
{
    QString const attendu = raccourci.toString(QKeySequence::NativeText);
    if (attendu.isEmpty())
        return false;
    for (int i = 0; i < modele->rowCount(); ++i)
        if (modele->index(i, 0).data(kRoleRaccourciCompleteur).toString() == attendu)
            return ChoisisLigne(i);
    return false;
}

int FenRechercheALaFrappe::DonneNbPropositions() const
{
    int n = 0;
    for (int i = 0; i < modele->rowCount(); ++i)
        if (modele->index(i, 0).data(kRoleItemCompleteur).value<std::shared_ptr<ItemMenuRecherche>>() &&
            dynamic_cast<ItemMenuRechercheProposition const *>(
                modele->index(i, 0).data(kRoleItemCompleteur).value<std::shared_ptr<ItemMenuRecherche>>().get()))
            ++n;
    return n;
}

bool FenRechercheALaFrappe::LigneChoisissable(int ligne) const
{
    if (ligne < 0 || ligne >= modele->rowCount())
        return false;
    auto const item = modele->index(ligne, 0).data(kRoleItemCompleteur).value<std::shared_ptr<ItemMenuRecherche>>();
    if (!item || item->DonneType() == ItemMenuRecherche::kTypeTitre || item->DonneType() == ItemMenuRecherche::kTypeLigne)
        return false;
    // "Aucune recherche récente" is a grey notice, not a choice.
    auto const *const action = dynamic_cast<ItemMenuRechercheAction const *>(item.get());
    return !action || action->EstActif();
}

int FenRechercheALaFrappe::HauteurVoulue() const
{
    int hauteur = 0;
    int const n = std::min(modele->rowCount(), kNbLignesVisibles);
    for (int i = 0; i < n; ++i)
        hauteur += std::max(vue->sizeHintForRow(i), 1);
    return hauteur + 2 * frameWidth() + 4;
}

void FenRechercheALaFrappe::AfficheA(QPoint pointGlobal, int largeur)
{
    if (modele->rowCount() == 0) {
        hide();
        return;
    }
    setGeometry(pointGlobal.x(), pointGlobal.y(), std::max(largeur, 200), HauteurVoulue());
    show();
    raise();
}

std::shared_ptr<ItemMenuRecherche> FenRechercheALaFrappe::DonneItemSelectionne() const
{
    QModelIndex const index = vue->currentIndex();
    if (!index.isValid() || !vue->selectionModel()->isSelected(index))
        return nullptr;
    return index.data(kRoleItemCompleteur).value<std::shared_ptr<ItemMenuRecherche>>();
}

void FenRechercheALaFrappe::DeplaceSelection(int pas)
{
    int const n = modele->rowCount();
    if (n == 0 || !AUneLigneChoisissable())
        return;
    int ligne = vue->currentIndex().isValid() && vue->selectionModel()->isSelected(vue->currentIndex())
                    ? vue->currentIndex().row()
                    : (pas > 0 ? -1 : n);
    int const sens = pas > 0 ? 1 : -1;
    int reste = std::abs(pas);
    int derniere = -1;
    // Titles are stepped over; a page move stops on the last row it can.
    for (int i = ligne + sens; i >= 0 && i < n && reste > 0; i += sens)
        if (LigneChoisissable(i)) {
            derniere = i;
            --reste;
        }
    if (derniere < 0)
        return;
    QModelIndex const index = modele->index(derniere, 0);
    vue->setCurrentIndex(index);
    vue->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    vue->scrollTo(index);
}

bool FenRechercheALaFrappe::TraiteTouche(QKeyEvent const &evenement)
{
    if (!isVisible())
        return false;
    switch (evenement.key()) {
    case Qt::Key_Down:
        DeplaceSelection(1);
        return true;
    case Qt::Key_Up:
        DeplaceSelection(-1);
        return true;
    case Qt::Key_PageDown:
        DeplaceSelection(kNbLignesVisibles - 1);
        return true;
    case Qt::Key_PageUp:
        DeplaceSelection(-(kNbLignesVisibles - 1));
        return true;
    case Qt::Key_Escape:
        hide();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Without a row selected, Enter is the field's: it validates the text.
        return vue->currentIndex().isValid() && ChoisisLigne(vue->currentIndex().row());
    default:
        return false;
    }
}

bool FenRechercheALaFrappe::ChoisisLigne(int ligne)
{
    if (!LigneChoisissable(ligne))
        return false;
    auto const item = modele->index(ligne, 0).data(kRoleItemCompleteur).value<std::shared_ptr<ItemMenuRecherche>>();
    // The language switch keeps the list open for the other language's results.
    if (!dynamic_cast<ItemMenuRechercheBasculeLangue const *>(item.get()))
        hide();
    emit SignalItemMenuRechercheSelectionnee(item);
    return true;
}
