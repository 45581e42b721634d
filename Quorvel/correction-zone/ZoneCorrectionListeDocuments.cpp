// The documents list of a folder correction: the filter bar's menu of sort
// keys and filters, what the zone hands to its controller, and the reset.

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/VueMultiDocument.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libcorekit/strings/UniChemin.h"
#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/composites/DAlerte.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/correction-zone/LanceurExplorateur.h"

namespace {

UniChaine Texte(std::string_view identifiant) { return TraduisTexteQuorvel(identifiant); }

bool AccessibiliteActivee() { return QAccessible::isActive(); }

} // namespace

// Null until PrepareBarreFiltreDocuments has built the menu. That method deletes the old menu and
// makes another, so callers must ask again after it instead of keeping the pointer.
QMenu *ZoneCorrection::DonneMenuVueMultiDoc() const { return menuDocuments.data(); }

// The outer order gives the section number that ChoisisDansMenuVueMultiDoc switches on, and the
// number in each entry is the value it stores. Each section starts with its one checked entry, of
// value 0: the reset counts on this when it zeroes the fields and checks the first entry of each
// group.
std::vector<std::vector<ZoneCorrection::ChoixMenu>> ZoneCorrection::DonneChoixMenuVueMultiDoc()
{
    return {
        {{true, 0, Texte("Nom du document")},
         {false, 1, Texte("Langue")},
         {false, 2, Texte("Nombre de détections")},
         {false, 3, Texte("Date")},
         {false, 4, Texte("Nom du chemin")}},
        {{true, 0, Texte("Croissant")}, {false, 1, Texte("Décroissant")}},
        {{true, 0, Texte("Tous")},
         {false, 1, Texte("Avec détections")},
         {false, 2, Texte("Non enregistrés")},
         {false, 3, Texte("Verrouillés")}},
        {{true, 0, Texte("Toutes")},
         {false, 1, Texte("Français")},
         {false, 2, Texte("Anglais")},
         {false, 3, Texte("Bilingue")}},
    };
}

QWidgetAction *ZoneCorrection::CreeTitreSectionMenu(QObject *parent, QString const &titre)
{
    auto *action = new QWidgetAction(parent);
    auto *etiquette = new QLabel(titre);
    etiquette->setStyleSheet(QStringLiteral("margin-left: %1px;color: gray;").arg(26));
    // With assistive technology active, the title can take the focus and has a name, so that a
    // screen reader can stop on it. Otherwise it stays out of the focus chain.
    if (AccessibiliteActivee()) {
        etiquette->setAccessibleName(titre);
        etiquette->setFocusPolicy(Qt::StrongFocus);
    }
    action->setDefaultWidget(etiquette);
    return action;
}

// The menu has no parent: PrepareBarreFiltreDocuments keeps it and deletes it. The groups, titles
// and actions are its children and go with it.
QMenu *ZoneCorrection::CreeMenuVueMultiDoc()
{
    auto *menu = new QMenu;
    std::vector<std::vector<ChoixMenu>> const sections = DonneChoixMenuVueMultiDoc();
    // One title for each section, in the order of DonneChoixMenuVueMultiDoc: a section added there
    // needs an entry here, or the index runs past the array. The null entry leaves the sort order
    // without a title, behind a separator alone.
    char const *const titres[] = {"Tri :", nullptr, "Afficher les fichiers :", "Langue :"};
    for (int section = 0; section < int(sections.size()); ++section) {
        if (section > 0)
            menu->addSeparator();
        auto *groupe = new QActionGroup(menu);
        groupe->setExclusive(true);
        if (titres[section] != nullptr)
            menu->addAction(CreeTitreSectionMenu(menu, QString(Texte(titres[section]))));
        for (ChoixMenu const &choix : sections[std::size_t(section)]) {
            auto *action = new QAction(QString(choix.libelle), menu);
            groupe->addAction(action);
            action->setData(choix.valeur);
            action->setCheckable(true);
            action->setChecked(choix.coche);
            menu->addAction(action);
            // It listens to triggered, not toggled, so a setChecked made by code does not come
            // here. Choosing "Bilingue" sends section 3 and value 3, which ends up in
            // filtresDocuments.filtreLangue.
            connect(action, &QAction::triggered, this, [this, section, action](bool coche) {
                if (coche)
                    ChoisisDansMenuVueMultiDoc(section, action->data().toInt());
            });
        }
    }
    return menu;
}

// Sections 0 and 1 change the order of the rows, sections 2 and 3 change which rows are shown, and
// the flag passed on tells the two apart. The field is set first because ActualiseApresTriOuFiltre
// receives no value and works from the fields.
void ZoneCorrection::ChoisisDansMenuVueMultiDoc(int section, int valeur)
{
    if (!EstPrete())
        return;
    switch (section) {
    case 0:
        triDocuments = valeur;
        ActualiseApresTriOuFiltre(true);
        break;
    case 1:
        ordreDocuments = valeur;
        ActualiseApresTriOuFiltre(true);
        break;
    case 2:
        filtresDocuments.filtreFichiers = valeur;
        ActualiseApresTriOuFiltre(false);
        break;
    case 3:
        filtresDocuments.filtreLangue = valeur;
        ActualiseApresTriOuFiltre(false);
        break;
    default:
        break;
    }
}

// Index 0 comes before the folders, so a folder sits at index - 1: with three folders, index 2
// takes dossiersDocuments[1], while 0 and 4 give an empty name.
void ZoneCorrection::PriseFiltreDossierMultiDocChangay(int index)
{
    if (!EstPrete())
        return;
    // A mode beyond the folders (they are refilled together) counts as every
    // folder.
    filtresDocuments.dossier = index > 0 && std::size_t(index) <= dossiersDocuments.size()
                                   ? dossiersDocuments[std::size_t(index - 1)]
                                   : UniChaine();
    ActualiseApresTriOuFiltre(false);
}

// The order matters: the controller gets its filters, the proxy filters again, and only then is a
// row chosen, since that choice asks the controller which documents pass. The current document is
// noted at the start because selecting a row can change it through
// PriseSelectionMultiDocumentChangay.
void ZoneCorrection::ActualiseApresTriOuFiltre(bool trier)
{
    int const documentAvant = ctrl->documentCourant;
    FiltreVueMultidocument *proxy = vueDocuments != nullptr ? vueDocuments->DonneProxy() : nullptr;
    if (trier) {
        if (proxy != nullptr)
            proxy->TrieDocuments(ordreDocuments == 1);
    } else {
        CtrlCorrecteur::FiltresListeMultiDoc filtres;
        filtres.genre = filtresDocuments.filtreFichiers;
        filtres.etat = filtresDocuments.filtreLangue;
        filtres.nom = filtresDocuments.texteRecherche;
        filtres.dossier = UniChemin(filtresDocuments.dossier);
        ctrl->MetsFiltresListeMultiDoc(filtres, true);
        // The two menu filters alone light the button; a search text or a folder does not.
        if (barreFiltreDocuments != nullptr)
            barreFiltreDocuments->MetsBoutonFiltreActif(filtresDocuments.filtreFichiers != 0 ||
                                                        filtresDocuments.filtreLangue != 0);
    }
    if (proxy != nullptr)
        proxy->ActualiseFiltre();
    SelectionneDocumentCourantDansVue();
    if (vueDocuments != nullptr && vueDocuments->currentIndex().isValid())
        vueDocuments->scrollTo(vueDocuments->currentIndex(), QAbstractItemView::EnsureVisible);
    // The undo history holds edits of the current document: it goes only
    // when another document becomes current, not on every sort or filter.
    if (ctrl->documentCourant != documentAvant)
        VideUndo();
}

// Keeps the current document if it passes the filters, otherwise takes the first that does. If
// document 4 is current but filtered out, and 0 and 1 are too, the loop stops at 2 when that one
// passes. If none passes, the view's selection stays as it was.
void ZoneCorrection::SelectionneDocumentCourantDansVue()
{
    if (!EstPrete() || vueDocuments == nullptr)
        return;
    FiltreVueMultidocument *proxy = vueDocuments->DonneProxy();
    if (proxy == nullptr || proxy->sourceModel() == nullptr)
        return;
    QAbstractItemModel *modele = proxy->sourceModel();
    int cible = -1;
    if (ctrl->DocumentPasseFiltresVueMultiDoc(ctrl->documentCourant)) {
        cible = ctrl->documentCourant;
    } else {
        // The agent's order, not the sorted one.
        for (int i = 0; i < modele->rowCount() && cible < 0; ++i)
            if (ctrl->DocumentPasseFiltresVueMultiDoc(i))
                cible = i;
    }
    if (cible < 0)
        return;
    // cible is a row of the source model, while the view works with proxy rows, which sorting
    // moves and filtering removes; hence the mapping and the validity test.
    QModelIndex const index = proxy->mapFromSource(modele->index(cible, 0));
    if (index.isValid() && index != vueDocuments->currentIndex())
        vueDocuments->SelectionneIndex(index);
}

// Only the sort and the two menu filters go back to their first choice. The search text and the
// folder are kept and sent again with the new set.
void ZoneCorrection::ReinitialiseTriEtFiltresVueMultiDoc()
{
    if (!EstPrete())
        return;
    triDocuments = 0;
    ordreDocuments = 0;
    filtresDocuments.filtreFichiers = 0;
    filtresDocuments.filtreLangue = 0;
    FiltreVueMultidocument *proxy = vueDocuments != nullptr ? vueDocuments->DonneProxy() : nullptr;
    if (proxy != nullptr)
        proxy->TrieDocuments(false);
    CtrlCorrecteur::FiltresListeMultiDoc filtres;
    filtres.nom = filtresDocuments.texteRecherche;
    filtres.dossier = UniChemin(filtresDocuments.dossier);
    ctrl->MetsFiltresListeMultiDoc(filtres, true);
    if (barreFiltreDocuments != nullptr)
        barreFiltreDocuments->MetsBoutonFiltreActif(false);
    // The menu shows the choices in force: the first of each section.
    if (menuDocuments != nullptr) {
        // Titles and separators have no group and are skipped; among the rest, an action whose
        // group differs from the last one opens a section. Checking it unchecks the others of its
        // exclusive group.
        QActionGroup *groupe = nullptr;
        for (QAction *action : menuDocuments->actions()) {
            if (action->actionGroup() == nullptr || action->actionGroup() == groupe)
                continue;
            groupe = action->actionGroup();
            action->setChecked(true);
        }
    }
    if (proxy != nullptr)
        proxy->ActualiseFiltre();
    // Re-sorting may leave the view without a current row: the row of the
    // document under correction is the one to show.
    SelectionneDocumentCourantDansVue();
}

void ZoneCorrection::PrepareBarreFiltreDocuments()
{
    if (barreFiltreDocuments == nullptr)
        return;
    barreFiltreDocuments->ReinitialiseFiltresActifs();
    PrepareChampRechercheDocuments();
    // The old menu must go before its pointer is overwritten, as it has no parent to free it. On
    // the first call the pointer is null and the delete does nothing.
    delete menuDocuments.data();
    menuDocuments = CreeMenuVueMultiDoc();
    barreFiltreDocuments->AjouterMenu(menuDocuments.data());
}

void ZoneCorrection::OuvreDocumentDansExplorateur(int ligne)
{
    if (!EstPrete())
        return;
    TexteurMultiDocument *agent = DonneAgentMultiDocument();
    if (agent == nullptr || !agent->EstIndexDocumentValide(ligne))
        return;
    // The document's own file (the agent's "relative" path is the absolute
    // one; its plain path is the document's folder).
    MontreDansExplorateur(QString(agent->DonneCheminRelatifDocumentIndex(ligne)));
}

// Returns whether the file could be shown. On failure the user has already been told, with the
// path in the alert, so a caller can ignore the result.
bool ZoneCorrection::MontreDansExplorateur(QString const &chemin)
{
    if (LanceurExplorateur::Courant().MontreFichier(chemin))
        return true;
    DAlerteInfo const alerte(
        DAlerteInfo::kErreur,
        UniChaine(TraduisTexteQuorvel("Le document ne peut être montré dans le gestionnaire de fichiers.")),
        UniChaine(chemin.toStdU16String()), UniChaine());
    DAlerte(this, alerte, DDialogue::kBoutonOk, DDialogue::kBoutonOk, DDialogue::kBoutonOk,
            [](DDialogue::eBoutons const &) {});
    return false;
}
