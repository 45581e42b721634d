/*
 * Builds the application's catalogue of settings, gives it default values and composes the tree
 * that presents it. Settings live in numbered tables and are found by (4, table, position), so the
 * order of lines in ConstruisTables is part of their identity. The linguistic settings are a
 * separate object, borrowed from the context or cloned by the copy constructor, to which
 * comparison, reading, writing and many queries are forwarded. The tree is composed on the first
 * call of DonneRacine and hangs both sets under one root. One instance at a time is reachable
 * through Instance, while copies live independently of it.
 */
#include "Quorvel/preferences/ReglagesQuorvel.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>

#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libguikit/core/ThemesQt.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

// Owned here: CreeInstance replaces it and LibereInstance destroys it. Pointers obtained from
// Instance do not survive either call.
ReglagesQuorvel *gReglagesQuorvel = nullptr;

constexpr ChaineLocalisable TexteReglageQuorvel(std::string_view texte)
{
    return ChaineLocalisable(texte, "", "Quorvel");
}

constexpr ChaineLocalisable kSansTexteReglageQuorvel{};

// Builds one table: each setting gets the identifier (4, table, position) and
// joins the table at the end; a parent is named by its position in the table.
class FabriqueTableReglagesQuorvel {
public:
    // The index is taken before the empty table is added, so it names the new table: the first
    // factory gets 0, the next 1. Only one factory should be filling tables at a time.
    FabriqueTableReglagesQuorvel(std::vector<Reglages::Tableau> &tableaux)
        : tableaux(tableaux), indexTable(static_cast<unsigned int>(tableaux.size()))
    {
        tableaux.emplace_back();
    }

    // A parent must already be in the table, hence above its children. A negative position means
    // no parent in this table; DonneRacine may still hang such a setting under a panel of another
    // one.
    Reglage *Parent(int position) const
    {
        return position < 0 ? nullptr : tableaux[indexTable][static_cast<std::size_t>(position)];
    }
    // The current size is the position the next setting will take. It is read while the setting is
    // being constructed, before Ajoute appends it, which keeps identifier and position equal.
    IdReglage Suivant() const
    {
        return ReglagesQuorvel::Id(indexTable, static_cast<unsigned int>(tableaux[indexTable].size()));
    }
    Reglage *Ajoute(Reglage *reglage)
    {
        tableaux[indexTable].push_back(reglage);
        return reglage;
    }

    // Structure only, such as groups, panels and notes: the key is null.
    Reglage *Noeud(TypeReglage type, ChaineLocalisable titre, int parent,
                   ChaineLocalisable explication = kSansTexteReglageQuorvel)
    {
        return Ajoute(new Reglage(Suivant(), type, titre, Parent(parent), explication, 0, nullptr, 0,
                                  Reglage::kSynchroCommeParent));
    }
    Reglage *Booleen(ChaineLocalisable titre, char const *cle, bool valeur, int parent,
                     ChaineLocalisable explication = kSansTexteReglageQuorvel)
    {
        // Built false: the defaults are given by MetsValeursParDefaut.
        (void)valeur;
        return Ajoute(new ReglageDeTypeBooleen(Suivant(), kReglageBooleen, titre, Parent(parent), explication, 0, cle,
                                               false, 0, Reglage::kSynchroCommeParent));
    }
    // Unlike Booleen, the value given here does reach the setting. For the entries of a choice it
    // is the number that the choice holds when that entry is selected.
    Reglage *Entier(TypeReglage type, ChaineLocalisable titre, char const *cle, int valeur, int parent,
                    ChaineLocalisable explication = kSansTexteReglageQuorvel)
    {
        return Ajoute(new ReglageDeTypeEntier(Suivant(), type, titre, Parent(parent), explication, 0, cle, valeur, 0,
                                              Reglage::kSynchroCommeParent));
    }
    Reglage *Chaine(char const *cle, int parent)
    {
        return Ajoute(new ReglageDeTypeChaine(Suivant(), kReglageChaine, kSansTexteReglageQuorvel, Parent(parent),
                                              kSansTexteReglageQuorvel, 0, cle, -1));
    }
    Reglage *Blob(TypeReglage type, ChaineLocalisable titre, char const *cle, int parent,
                  ChaineLocalisable explication)
    {
        return Ajoute(new ReglageDeTypeBlob(Suivant(), type, titre, Parent(parent), explication, 0, cle));
    }
    Reglage *Action(ChaineLocalisable titre, char16_t const *action, int parent)
    {
        return Ajoute(new ReglageAction(Suivant(), kReglageAction, titre, Parent(parent), kSansTexteReglageQuorvel,
                                        UniChaine(action), 0, UniChaine(), 0));
    }

private:
    std::vector<Reglages::Tableau> &tableaux;
    unsigned int indexTable;
};

// Only the exact number of bytes is copied, 7 for "#ffcc00", although the buffer is constructed
// with one more.
nbk::TamponMemoire TamponDOctetsReglageQuorvel(QByteArray const &octets)
{
    nbk::TamponMemoire tampon(static_cast<uint64_t>(octets.size()) + 1, false);
    tampon.Mets(octets.constData(), static_cast<uint64_t>(octets.size()));
    return tampon;
}

} // namespace

ReglagesQuorvel::ReglagesQuorvel(ContextePerso *contexteDonne) : contexte(contexteDonne)
{
    // Borrowed, not owned: possedeLinguistiques is set to true only when the copy constructor
    // clones, so the destructor leaves the context's settings alone.
    if (contexte != nullptr)
        linguistiques = &contexte->DonneReglagesLinguistiques();
    // Comes first because the lines below dereference what DonneReglageQuorvel finds, and before
    // the tables exist it finds nothing.
    ConstruisTables();
    DonneReglageQuorvel(kIdPanneauControleDAcces)->AjouteOption(Reglage::kOptionVerrouille);
    DonneReglageQuorvel(kIdPanneauComplements)->AjouteOption(Reglage::kOptionVerrouille);
    DonneReglageQuorvel(kIdAlerteSonore)->MetsAncienneCle("preferences.interfaceGenerale.alerteSonore", false);
    CreeMapReglagesParCle();
    // Needed after construction, since the factory builds every boolean as false.
    MetsValeursParDefaut();
}

// A source of another type gives only the base part. A catalogue also gives its context, which is
// shared, and a clone of its linguistic settings, which this copy owns. Changes made to the copy's
// linguistic settings therefore do not reach the original. The tree is not copied but composed
// when DonneRacine is called on the copy.
ReglagesQuorvel::ReglagesQuorvel(Reglages const &source) : Reglages(source)
{
    CreeMapReglagesParCle();
    if (auto const *catalogue = dynamic_cast<ReglagesQuorvel const *>(&source)) {
        contexte = catalogue->contexte;
        synchroniseDocumentsActuels = catalogue->synchroniseDocumentsActuels;
        if (catalogue->linguistiques != nullptr) {
            linguistiques = catalogue->linguistiques->Clone();
            possedeLinguistiques = true;
        }
    }
}

ReglagesQuorvel::~ReglagesQuorvel()
{
    // The composed tree hangs the context's linguistic settings under this
    // catalogue's nodes: they outlive it and must not keep pointing at them.
    if (racine != nullptr) {
        // Detaching covers the root and every node before anything is deleted, because the
        // linguistic settings may hang at any of these levels.
        racine->SupprimeParentAuxEnfants();
        for (Tableau const &table : tableaux)
            for (Reglage *reglage : table)
                reglage->SupprimeParentAuxEnfants();
    }
    delete racine;
    if (possedeLinguistiques)
        delete linguistiques;
    // Copies are destroyed too, so the global is cleared only if it points to this very object.
    if (gReglagesQuorvel == this)
        gReglagesQuorvel = nullptr;
}

ReglagesQuorvel *ReglagesQuorvel::Instance() { return gReglagesQuorvel; }

// The new catalogue is complete before the old one goes, so an exception in its constructor leaves
// the old one in place. The old one detaches the context's linguistic settings as it is destroyed.
// This cannot disturb the new tree, which is composed only later, in DonneRacine.
ReglagesQuorvel *ReglagesQuorvel::CreeInstance(ContextePerso *contexte)
{
    auto *nouveau = new ReglagesQuorvel(contexte);
    delete gReglagesQuorvel;
    gReglagesQuorvel = nouveau;
    return nouveau;
}

void ReglagesQuorvel::LibereInstance()
{
    delete gReglagesQuorvel;
    gReglagesQuorvel = nullptr;
}

// Each block fills the next table, and the numbers at the ends of the lines are parent positions
// within that same table. In table 1, "Minimiser les autres fenêtres" is at position 6 and hangs
// under position 5, "Correcteur". Inserting or moving a line shifts every later position, so the
// parent numbers and the literal positions in MetsValeursParDefaut must follow. Moving a block
// does the same to table numbers.
void ReglagesQuorvel::ConstruisTables()
{
    using T = FabriqueTableReglagesQuorvel;
    auto const t = TexteReglageQuorvel;
    {
        // The braces end each factory before the next begins and let the same name be reused.
        T table(tableaux); // 0: the panels
        table.Noeud(kReglageSection, t("Interface"), -1);
        table.Noeud(kReglagePanneau, t("Général"), 0);
        table.Noeud(kReglagePanneau, t("Apparence"), 0);
        table.Noeud(kReglagePanneau, t("Contrôle d’accès"), 0);
        table.Noeud(kReglagePanneau, t("Compléments"), 0);
    }
    {
        T table(tableaux); // 1: "Général"
        table.Noeud(kReglageGroupe, t("Ouverture"), -1);
        // A choice comes as a keyed setting followed by its entries, which point to it as parent
        // and have a null key. Only the choice carries a key; the entries supply its possible
        // numbers.
        table.Entier(kReglageChoixListe, t("Au démarrage, ouvrir\u00a0:"), kCleFenetreDemarrage, 0, 0,
                     t("Détermine quelle fenêtre ouvrir quand Quorvel est lancé à vide (c’est-à-dire sans commande de "
                       "recherche ou de correction précise à accomplir)."));
        table.Entier(kReglageValeurListe, t("dictionnaires"), nullptr, kDemarrageDictionnaires, 1);
        table.Entier(kReglageValeurListe, t("guides"), nullptr, kDemarrageGuides, 1);
        table.Entier(kReglageValeurListe, t("nouveau document"), nullptr, kDemarrageNouveauDocument, 1);
        table.Noeud(kReglageGroupe, t("Correcteur"), -1);
        // The true given here and on similar lines has no effect by itself. It takes effect only
        // if the position is also listed in MetsValeursParDefaut.
        table.Booleen(t("Minimiser les autres fenêtres au lancement du correcteur"),
                      "preferences.fenetres.fermeSurCorrecteur", true, 5,
                      t("Si cette case est cochée, Quorvel ferme toutes ses fenêtres avant de lancer une correction. "
                        "Cela peut aider à minimiser le nombre de fenêtres ouvertes."));
        table.Entier(kReglageChoixListe, t("Afficher la correction\u00a0:"),
                     "preferences.interfaceGenerale.ongletCorrecteur", 0, 5,
                     t("Détermine si l’on affiche la correction dans une nouvelle fenêtre ou un nouvel onglet."));
        table.Entier(kReglageValeurListe, t("dans un onglet"), nullptr, 0, 7);
        table.Entier(kReglageValeurListe, t("dans une fenêtre"), nullptr, 1, 7);
        table.Noeud(kReglageGroupe, t("Dictionnaires et guides"), -1);
        table.Booleen(t("Alerte sonore sur les mots inconnus"),
                      "preferences.interfaceGenerale.alerteSonoreSurMotInconnu", true, 10,
                      t("Si cette case est cochée, Quorvel émet un son pour vous prévenir si le mot que vous lui avez "
                        "demandé de chercher dans les dictionnaires est inconnu ou erroné."));
        table.Booleen(t("Minimiser la fenêtre des dictionnaires après un remplacement"),
                      "preferences.fenetres.fermeSurRemplace", true, 10,
                      t("Si cette case est cochée, Quorvel ferme la fenêtre des dictionnaires avant d’effectuer un "
                        "remplacement dans le texte. Cela vous ramènera normalement à votre texte, où vous pourrez "
                        "continuer votre rédaction."));
        // This container, position 13, keeps the note and its checkbox together as one row, so
        // both name 13 as parent.
        table.Noeud(kReglageConteneur, kSansTexteReglageQuorvel, 10);
        table.Noeud(kReglageNote, t("Boutons Français et Anglais\u00a0:"), 13);
        table.Booleen(t("Activer la traduction"), "preferences.interfaceGenerale.basculeTraductionActivee", true, 13,
                      t("Quand la traduction est activée, les boutons Français et Anglais passent d’un mot ou d’un "
                        "article dans une langue au mot ou à l’article correspondant dans l’autre langue."));
        table.Noeud(kReglageGroupe, t("Éditeur de texte intégré"), -1);
        table.Action(t("Accéder aux réglages de l’éditeur de texte intégré"), u"reglagesVorlink", 16);
        table.Noeud(kReglageGroupe, t("Impression"), -1);
        table.Booleen(t("Imprimer la date dans le pied de page"), "preferences.interfaceGenerale.ImprimeDate", true, 18,
                      t("Si cette case est cochée, la date sera imprimée dans le pied de page."));
        table.Noeud(kReglageGroupe, t("Avancés"), -1);
        // Two rows follow the same pattern, with containers at positions 21 and 24. The checkbox
        // after them goes back to the group itself, position 20.
        table.Noeud(kReglageConteneur, kSansTexteReglageQuorvel, 20);
        table.Noeud(kReglageNote, t("Historique\u00a0:"), 21);
        table.Action(t("Supprimer les données de navigation…"), u"supprimerNavigation", 21);
        table.Noeud(kReglageConteneur, kSansTexteReglageQuorvel, 20);
        table.Noeud(kReglageNote, t("Avertissements\u00a0:"), 24);
        table.Action(t("Rétablir tous les messages masqués…"), u"retablirDialogues", 24);
        table.Booleen(t("Activer les raccourcis clavier d’accessibilité"),
                      "preferences.accessibilite.ActiveRaccourcisClavierAccessibilite", false, 20,
                      t("Si cette case est cochée, les raccourcis clavier d’accessibilité permettant d’améliorer la "
                        "navigation seront activés."));
    }
    {
        T table(tableaux); // 2: "Apparence"
        table.Noeud(kReglageGroupe, t("Marques dans le correcteur"), -1);
        table.Blob(kReglageCouleur, t("Couleur des surlignés\u00a0:"), kCleCouleurSurlignes, 0,
                   t("Détermine la couleur des surlignés dans les filtres du correcteur."));
        table.Blob(kReglageCouleur, t("Surlignés secondaires\u00a0:"), kCleCouleurSurlignesSecondaires, 0,
                   t("Détermine la couleur des surlignés secondaires dans les filtres du correcteur (ex.\u00a0: "
                     "détections identiques)."));
        table.Booleen(t("Imprimer les surlignés en noir et blanc"),
                      "preferences.interfaceGenerale.imprimeSurlignesNoirBlanc", false, 0,
                      t("Permet d’imprimer (sur papier) les surlignés des filtres du correcteur en noir et blanc, au "
                        "cas où la couleur ne paraitrait pas."));
        table.Entier(kReglageChoixListe, t("Soulignés d’erreur corrigée\u00a0:"),
                     "preferences.interfaceGenerale.couleurSoulignes", 0, 0,
                     t("Détermine la couleur employée pour souligner les erreurs corrigées."));
        table.Entier(kReglageValeurListe, t("vert"), nullptr, 0, 4);
        table.Entier(kReglageValeurListe, t("bleu"), nullptr, 1, 4);
        table.Noeud(kReglageGroupe, t("Police et taille du texte"), -1);
        // The three fonts have no value after construction. InitialisePolicesParDefaut supplies it
        // later, since it depends on PrefsQt.
        table.Blob(kReglagePolice, t("Correcteur\u00a0:"), kClePoliceCorrecteur, 7,
                   t("Détermine la police et la taille des caractères utilisés dans le correcteur."));
        table.Blob(kReglagePolice, t("Dictionnaires\u00a0:"), kClePoliceDictionnaires, 7,
                   t("Détermine la police et la taille des caractères utilisés pour afficher le contenu principal des "
                     "dictionnaires à texte continu\u00a0: définitions, synonymes, antonymes, citations, historique."));
        table.Blob(kReglagePolice, t("Guides\u00a0:"), kClePoliceGuides, 7,
                   t("Détermine la police et la taille des caractères utilisés pour afficher le contenu des guides."));
    }
    {
        // The panel and its content are in two tables of one entry because DonneRacine attaches
        // them at different levels: the panel under the interface section, the content under the
        // panel.
        T table(tableaux); // 3
        table.Noeud(kReglagePanneau, t("Serveur proxy"), -1);
    }
    {
        T table(tableaux); // 4
        table.Noeud(kReglagePanneauProgramme, t("PanneauProxy"), -1);
    }
    {
        T table(tableaux); // 5: the proxy's values
        // These values have no parent and are not placed in the tree by DonneRacine. They are
        // reached by identifier, for instance from PrefsQt::AppliqueConfigurationReseau.
        table.Entier(kReglageEntierBornes, kSansTexteReglageQuorvel, kCleTypeProxy, 0, -1);
        table.Chaine(kCleAdresseProxy, -1);
        table.Entier(kReglageEntierBornes, kSansTexteReglageQuorvel, kClePortProxy, 0, -1);
    }
    {
        T table(tableaux); // 6
        table.Noeud(kReglagePanneau, t("Compte Brenmar"), -1);
    }
    {
        T table(tableaux); // 7
        table.Noeud(kReglagePanneauProgramme, t("CompteBrenmar"), -1);
    }
    {
        T table(tableaux); // 8: the synchronisation choices
        table.Booleen(t("Synchronisation des favoris"), kCleSynchroFavoris, false, -1,
                      t("Si cette case est cochée, Quorvel synchronise les favoris pour ce compte Brenmar."));
        table.Booleen(t("Synchronisation des données personnalisées"), kCleSynchroDicosPersos, false, -1,
                      t("Si cette case est cochée, Quorvel synchronise les dictionnaires personnels et les listes de "
                        "règles pour ce compte Brenmar."));
        // Child of the personal data choice at position 1, while the other choices in this table
        // stand on their own.
        table.Booleen(t("Synchroniser les nouveaux dictionnaires et listes de règles"), kCleDicosPersosCreationAjout,
                      false, 1,
                      t("Si cette case est cochée, la synchronisation sera activée pour les nouveaux dictionnaires "
                        "personnels et les nouvelles listes de règles."));
        table.Booleen(t("Synchronisation des réglages"), kCleSynchroReglages, false, -1,
                      t("Si cette case est cochée, Quorvel synchronise les réglages linguistiques."));
        table.Booleen(t("Synchronisation des alertes masquées"), kCleSynchroAlertesMasquees, false, -1,
                      t("Si cette case est cochée, Quorvel synchronise les alertes masquées pour ce compte Brenmar."));
    }
    {
        T table(tableaux); // 9
        table.Noeud(kReglagePanneauProgramme, t("MenuContextuel"), -1);
    }
    {
        // MetsValeursParDefaut addresses several of these by literal position, from 2 and 3 up to
        // 24. A new entry belongs at the end, or those numbers must change with it.
        T table(tableaux); // 10: stored values without a place in the tree
        auto const s = kSansTexteReglageQuorvel;
        table.Entier(kReglageEntierBornes, s, kCleNumeroEdition, 0, -1);
        table.Booleen(s, "preferences.afficherNouveautesQ11", false, -1);
        table.Booleen(s, kCleAfficherNouveautes, true, -1);
        table.Booleen(s, kCleAfficherPriseEnMain, true, -1);
        // Position 4, the parent of the five entries that follow, so that they can be listed as
        // the children of one group.
        table.Noeud(kReglageGroupe, s, -1);
        table.Booleen(s, "preferences.priseEnMain.lienCorrecteur", false, 4);
        table.Booleen(s, "preferences.priseEnMain.lienDictionnaires", false, 4);
        table.Booleen(s, "preferences.priseEnMain.lienGuides", false, 4);
        table.Booleen(s, "preferences.priseEnMain.lienPersonnalisation", false, 4);
        table.Booleen(s, "preferences.priseEnMain.lienNouveautes", false, 4);
        table.Booleen(s, "preferences.interfaceCorrecteur.masquerDetectionsIgnorees", false, -1);
        table.Booleen(s, "preferences.interfaceCorrecteur.afficherPourcentagesStyle", false, -1);
        table.Booleen(s, kCleMasquerApercusRecherche, false, -1);
        table.Booleen(s, kClePersonnalisationQ12, false, -1);
        table.Booleen(s, "preferences.synchronisation.PossedePrefSynchroMigray", false, -1);
        table.Booleen(s, "preferences.synchronisation.DicoPersoQ10Migray", false, -1);
        table.Booleen(s, "preferences.personnalisation.complementAcademieMedecine", false, -1);
        table.Booleen(s, "preferences.personnalisation.complementAcademiePharmacie", false, -1);
        table.Chaine("preferences.interfaceCorrecteur.syntheseVocale.volume", -1);
        table.Chaine("preferences.interfaceCorrecteur.syntheseVocale.debit", -1);
        table.Chaine("preferences.interfaceCorrecteur.syntheseVocale.voixFR", -1);
        table.Chaine("preferences.interfaceCorrecteur.syntheseVocale.voixEN", -1);
        table.Entier(kReglageEntierBornes, s, "preferences.interfaceCorrecteur.affichageBarreStatistiques", 0, -1);
        table.Entier(kReglageEntierBornes, s, kCleNbMaxDocumentsCorrectionMulti, 0, -1);
        table.Entier(kReglageEntierBornes, s, "preferences.interfaceReformulation.nbRequetesParalleles", 0, -1);
        table.Entier(kReglageEntierBornes, s, "preferences.interfaceCorrecteur.typeDiffReformulation", 0, -1);
        table.Entier(kReglageEntierBornes, s, "preferences.interfaceGenerale.triFavoris", 0, -1);
        table.Entier(kReglageEntierBornes, s, "preferences.interfaceReformulation.attenteMaxFermetureMs", 0, -1);
    }
    {
        T table(tableaux); // 11: the synchronisation question of the welcome wizard
        table.Noeud(kReglageGroupe, t("Voulez-vous synchroniser vos données entre plusieurs appareils\u2009?"), -1);
        // The entries carry 1 for "Oui" and 0 for "Plus tard". AppliqueChoixSynchronisation
        // compares the answer with 1, and the initial 0 amounts to "Plus tard".
        table.Entier(kReglageChoixBoutons, kSansTexteReglageQuorvel, "", 0, 0);
        table.Entier(kReglageValeurBouton, t("Oui"), nullptr, 1, 1);
        table.Entier(kReglageValeurBouton, t("Plus tard"), nullptr, 0, 1);
    }
}

// Null for an identifier of another catalogue or one beyond the table or its entries. The table
// index is tested before it is used to reach the table.
Reglage *ReglagesQuorvel::DonneReglageQuorvel(IdReglage id) const
{
    if (id.DonneTypeIdentificateur() != kTypeIdReglagesQuorvel || id.DonneIndexDuTableau() >= tableaux.size())
        return nullptr;
    Tableau const &table = tableaux[id.DonneIndexDuTableau()];
    return id.DonneIndexDansLeTableau() < table.size() ? table[id.DonneIndexDansLeTableau()] : nullptr;
}

// The cast also covers the case without linguistic settings, since casting a null pointer gives
// null. The methods that need a ReglagesLing go through here and test the result.
ReglagesLing *ReglagesQuorvel::DonneReglagesLing() const { return dynamic_cast<ReglagesLing *>(linguistiques); }

// This accessor and the ones below dereference the lookup directly, so the identifier must exist
// in this catalogue. They are meant for the known constants, not for identifiers received from
// elsewhere.
int ReglagesQuorvel::Entier(IdReglage id) const { return DonneReglageQuorvel(id)->ValeurEntier(); }
void ReglagesQuorvel::MetsEntier(IdReglage id, int valeur) { DonneReglageQuorvel(id)->MetsValeur(valeur); }
bool ReglagesQuorvel::Booleen(IdReglage id) const { return DonneReglageQuorvel(id)->ValeurBooleen(); }
void ReglagesQuorvel::MetsBooleen(IdReglage id, bool valeur) { DonneReglageQuorvel(id)->MetsValeur(valeur); }

UniChaine ReglagesQuorvel::DonneAdresseProxy() const { return DonneReglageQuorvel(kIdAdresseProxy)->ValeurChaine(); }
void ReglagesQuorvel::MetsAdresseProxy(UniChaine const &valeur)
{
    DonneReglageQuorvel(kIdAdresseProxy)->MetsValeur(valeur);
}

// Gives defaults to the settings whose starting value differs from the one they were built with.
// The fonts are left out because they need PrefsQt; InitialisePolicesParDefaut handles them.
void ReglagesQuorvel::MetsValeursParDefaut()
{
    MetsEntier(kIdFenetreDemarrage, kDemarrageDictionnaires);
    // These positions match the lines built with true in ConstruisTables: position 6 of the
    // general table is the checkbox that closes the other windows. The two lists must be kept in
    // step.
    for (IdReglage id : {Id(kTableGeneral, 6), Id(kTableGeneral, 11), Id(kTableGeneral, 12), Id(kTableGeneral, 15),
                         Id(kTableGeneral, 19), Id(kTableValeursStockees, 2), Id(kTableValeursStockees, 3)})
        MetsBooleen(id, true);
    MetsEntier(kIdPortProxy, -1);
    MetsEntier(Id(kTableValeursStockees, 22), 31);
    MetsEntier(Id(kTableValeursStockees, 23), 1000);
    MetsEntier(Id(kTableValeursStockees, 24), 1);
    MetsEntier(kIdAttenteReformulationFermeture, 2000);
    // The speech numbers are texts with exactly two decimals.
    DonneReglageQuorvel(Id(kTableValeursStockees, 18))->MetsValeur(UniChaine(QString::number(100.0, 'f', 2)));
    DonneReglageQuorvel(Id(kTableValeursStockees, 19))->MetsValeur(UniChaine(QString::number(0.0, 'f', 2)));
    DonneReglageQuorvel(Id(kTableValeursStockees, 20))->MetsValeur(UniChaine());
    DonneReglageQuorvel(Id(kTableValeursStockees, 21))->MetsValeur(UniChaine());
    MetsValeurParDefaut(DonneReglageQuorvel(kIdCouleurSurlignes));
    MetsValeurParDefaut(DonneReglageQuorvel(kIdCouleurSurlignesSecondaires));
}

// Resets one setting to its computed default. It covers the two colours and the three fonts; for
// any other setting it returns without changing anything.
void ReglagesQuorvel::MetsValeurParDefaut(Reglage *reglage)
{
    if (reglage == nullptr)
        return;
    auto const est = [&](IdReglage id) {
        Reglage const *candidat = DonneReglageQuorvel(id);
        // Equality of identifier and key is accepted as well as identity, so a setting taken from
        // a copy of the catalogue is recognised. The value is then written into the setting
        // received, not into this catalogue's own.
        return candidat == reglage || (candidat != nullptr && candidat->DonneId() == reglage->DonneId() &&
                                       candidat->DonneCleBrute() == reglage->DonneCleBrute());
    };
    QByteArray octets;
    if (est(kIdCouleurSurlignes) || est(kIdCouleurSurlignesSecondaires)) {
        QString const nom = est(kIdCouleurSurlignes) ? QStringLiteral("couleurSurlignesDefautPrefs")
                                                      : QStringLiteral("CouleurSurligneSecDefautPrefs");
        // QColor::name gives text such as "#ffcc00", which PrefsQt::DonneCouleur reads back.
        octets = ThemesQt::Instance()->DonneCouleur(nom).name().toLatin1();
    } else if (est(kIdPoliceDictionnaires) || est(kIdPoliceGuides) || est(kIdPoliceCorrecteur)) {
        // Asks for an existing instance only. Without one, the font setting keeps the value it
        // has.
        PrefsQt *prefs = PrefsQt::InstanceSiExiste();
        if (prefs == nullptr)
            return;
        // Types 1, 3 and 5 lead to roles 13, 14 and 15, the unscaled defaults in points. The
        // stored description therefore does not depend on the text scale factor, which is applied
        // when the fonts are read.
        int const type = est(kIdPoliceDictionnaires) ? 1 : est(kIdPoliceGuides) ? 3 : 5;
        octets = prefs->DonnePoliceSelonType(type).toString().toUtf8();
    } else {
        return;
    }
    reglage->MetsValeur(TamponDOctetsReglageQuorvel(octets));
}

// Has an effect only once PrefsQt exists, and gives the intended fonts only after its
// InitialisePolices has filled the default roles. The constructor therefore does not call it.
void ReglagesQuorvel::InitialisePolicesParDefaut()
{
    MetsValeurParDefaut(DonneReglageQuorvel(kIdPoliceDictionnaires));
    MetsValeurParDefaut(DonneReglageQuorvel(kIdPoliceGuides));
    MetsValeurParDefaut(DonneReglageQuorvel(kIdPoliceCorrecteur));
}

// Composes the tree once and returns the same root afterwards. The adjustments at the end reflect
// the context's preferences at that moment; a later change there does not alter a tree already
// composed.
Reglage *ReglagesQuorvel::DonneRacine()
{
    if (racine != nullptr)
        return racine;
    racine = new Reglage();
    // The panels go in first, because the calls that follow hang other tables under them.
    MetsSousRacine(racine, tableaux[kTablePanneaux], false);
    MetsSousRacine(DonneReglageQuorvel(kIdPanneauGeneral), tableaux[kTableGeneral], false);
    MetsSousRacine(DonneReglageQuorvel(kIdPanneauApparence), tableaux[kTableApparence], false);
    MetsSousRacine(DonneReglageQuorvel(kIdInterface), tableaux[kTableServeurProxy], false);
    MetsSousRacine(DonneReglageQuorvel(kIdPanneauServeurProxy), tableaux[kTablePanneauProxy], false);
    // Without synchronisation the account panel and its content are both left out of the tree.
    // Their settings stay in the tables and can still be found by identifier.
    if (EstSynchroNuvarisDisponible()) {
        MetsSousRacine(DonneReglageQuorvel(kIdInterface), tableaux[kTableCompte], false);
        MetsSousRacine(DonneReglageQuorvel(kIdPanneauCompte), tableaux[kTablePanneauCompte], false);
    }
    if (linguistiques != nullptr) {
        // The linguistic settings first build their own branches under the same root. After that,
        // some of them are placed under nodes of this catalogue, which is why the destructor has
        // to detach them.
        linguistiques->CreeArborescence(racine);
        linguistiques->AjouteLangueDAffichage(DonneReglageQuorvel(kIdSectionOuverture));
        linguistiques->AjoutePanneauControleDAcces(DonneReglageQuorvel(kIdPanneauControleDAcces));
        if (ReglagesLing *ling = DonneReglagesLing()) {
            ling->AjouteMoteurRechercheExterne(DonneReglageQuorvel(kIdPanneauComplements));
            // Hangs under a linguistic setting rather than under a panel of this catalogue.
            ling->AjouteComplementsUtilisateur(linguistiques->DonneAccesComplementGlobal());
        }
    }
    if (contexte != nullptr) {
        PrefsLingPub const &prefs = contexte->DonnePrefs();
        // For a single language, the section is retitled "Dictionnaires" and the translation row
        // is removed. This comes last, once the nodes are in place.
        if (!prefs.DonneEstMultilingue()) {
            DonneReglageQuorvel(kIdSectionDictionnairesEtGuides)->MetsTitre(TexteReglageQuorvel("Dictionnaires"));
            DonneReglageQuorvel(kIdRangeeTraduction)->Supprime();
        }
        if (!prefs.DonnePermetAccesPrononciation() && linguistiques != nullptr) {
            if (Reglage *audio = linguistiques->DonneGroupeControleDAccesAudio())
                audio->Supprime();
        }
    }
    return racine;
}

// The flag means that the choice has already been made, hence the negation.
bool ReglagesQuorvel::ChoixSynchronisationAFaire() const { return !Booleen(kIdPersonnalisationQ12); }

// Returns only the entries without a parent, as the choice and its two buttons are reachable from
// their group. The results are appended to whatever the vector already holds.
void ReglagesQuorvel::DonneReglagesPageSynchronisation(std::vector<Reglage *> &reglages) const
{
    for (Reglage *reglage : tableaux[kTableQuestionSynchronisation])
        if (reglage->DonneParent() == nullptr)
            reglages.push_back(reglage);
}

// Carries the wizard's answer over to the synchronisation settings, once. A second call finds the
// flag set and returns, so later changes by the user are not overwritten.
void ReglagesQuorvel::AppliqueChoixSynchronisation()
{
    if (Booleen(kIdPersonnalisationQ12))
        return;
    bool const choix = Entier(kIdReponseSynchronisation) == 1;
    for (IdReglage id : {kIdSynchroFavoris, kIdSynchroDicosPersos, kIdSynchroReglages, kIdSynchroAlertesMasquees})
        MetsBooleen(id, choix);
    // Set to true whatever the answer, unlike the four above.
    MetsBooleen(kIdSynchroDicosPersosCreationAjout, true);
    // Written last, after all the values it vouches for.
    MetsBooleen(kIdPersonnalisationQ12, true);
}

void ReglagesQuorvel::DonneLiensPriseEnMain(std::vector<Reglage *> &reglages) const
{
    Reglage const *groupe = DonneReglageQuorvel(kIdLiensPriseEnMain);
    for (int i = 0; i < groupe->NbEnfants(); ++i)
        reglages.push_back(groupe->EnfantALIndex(i));
}

// These two flags record that a complement has been offered, not that it is active. Marking one
// ends its proposal.
bool ReglagesQuorvel::ComplementMedecineAProposer() const { return !Booleen(kIdComplementAcademieMedecine); }
bool ReglagesQuorvel::ComplementPharmacieAProposer() const { return !Booleen(kIdComplementAcademiePharmacie); }
void ReglagesQuorvel::MarqueComplementMedecinePropose() { MetsBooleen(kIdComplementAcademieMedecine, true); }
void ReglagesQuorvel::MarqueComplementPharmaciePropose() { MetsBooleen(kIdComplementAcademiePharmacie, true); }

// Rewording settings are decided by the context's preferences alone and do not reach the
// linguistic rules. In both cases a missing source of rules means that the setting is shown.
bool ReglagesQuorvel::ReglageDoitEtreAffiche(Reglage const *reglage) const
{
    if (reglage == nullptr)
        return false;
    if (reglage->PossedeOption(kOptionReformulation))
        return contexte == nullptr || !contexte->DonnePrefs().DesactiverReformulation();
    ReglagesLing const *ling = DonneReglagesLing();
    return ling == nullptr || ling->ReglageDoitEtreAffichee(reglage);
}

// Both pointers are handed over as they are, even if one catalogue has no linguistic settings.
bool ReglagesQuorvel::ComplementsDeRechercheOntChange(ReglagesQuorvel const &autre) const
{
    return ReglagesLinguistiques::ComplementsDeRechercheOntChange(linguistiques, autre.linguistiques);
}

// Without linguistic settings this answers false, as does the next query, so callers need no test
// of their own.
bool ReglagesQuorvel::CorrigeLangueEtTypo() const
{
    return linguistiques != nullptr && linguistiques->CorrigeLangueEtTypo();
}

bool ReglagesQuorvel::TraiteDetectionsMultiples() const
{
    return linguistiques != nullptr && linguistiques->TraiteDetectionsMultiples();
}

// Returns 0 both without linguistic settings and when the engine itself answers 0.
uint16_t ReglagesQuorvel::TrouveItemsSelectionnes() const
{
    ReglagesLing const *ling = DonneReglagesLing();
    return ling == nullptr ? 0 : ling->TrouveItemsSelectionnes();
}

// Does nothing without a ReglagesLing, like the two methods after it.
void ReglagesQuorvel::ValideReglages(Reglage *change)
{
    if (ReglagesLing *ling = DonneReglagesLing())
        ling->ValideReglages(change);
}

void ReglagesQuorvel::ReglagesConseilles(Reglage *parent, Reglage *panneau)
{
    if (ReglagesLing *ling = DonneReglagesLing())
        ling->ReglagesConseilles(parent, panneau);
}

void ReglagesQuorvel::ReglagesPredefinis(int genre)
{
    // The number is cast without a range check, so genre must be a value of eReglagesPredefinis.
    if (ReglagesLing *ling = DonneReglagesLing())
        ling->ReglagesPredefinis(static_cast<ReglagesLing::eReglagesPredefinis>(genre));
}

// Combines the base's change mask with that of the linguistic settings. The changes vector is
// passed to both, so one list receives what each reports.
unsigned int ReglagesQuorvel::CalculeChgmtReglages(Reglages const &autre, std::vector<Reglage *> *changes) const
{
    unsigned int masque = Reglages::CalculeChgmtReglages(autre, changes);
    auto const *catalogue = dynamic_cast<ReglagesQuorvel const *>(&autre);
    // The bit 0x40 is added when the linguistic parts cannot be compared: the other catalogue is
    // of another type, or just one side has them. A base mask of 0x01 then becomes 0x41. If
    // neither side has them, nothing is added.
    if (catalogue == nullptr)
        return masque | 0x40u;
    if (linguistiques != nullptr && catalogue->linguistiques != nullptr)
        masque |= linguistiques->CalculeChgmtReglages(*catalogue->linguistiques, changes);
    else if ((linguistiques == nullptr) != (catalogue->linguistiques == nullptr))
        masque |= 0x40u;
    return masque;
}

void ReglagesQuorvel::Deserialise(ConteneurPrefs *conteneur)
{
    // What was read before a failure stays; stored values never stop a start.
    try {
        // If this first reading throws, the linguistic settings are not read at all and keep their
        // values. The exception ends here, so the caller is not told that the reading was partial.
        Reglages::Deserialise(conteneur);
        if (linguistiques != nullptr)
            linguistiques->Deserialise(conteneur);
    } catch (...) {
    }
}

bool ReglagesQuorvel::Egal(Reglages const &autre) const
{
    auto const *catalogue = dynamic_cast<ReglagesQuorvel const *>(&autre);
    if (catalogue == nullptr || !Reglages::Egal(autre))
        return false;
    // At least one pointer is null here, so comparing them gives true only if both are: two
    // catalogues without linguistic settings can be equal.
    if (linguistiques == nullptr || catalogue->linguistiques == nullptr)
        return linguistiques == catalogue->linguistiques;
    return linguistiques->Egal(*catalogue->linguistiques);
}

// Writes the two parts in the order in which Deserialise reads them. The last argument is ignored,
// and both parts receive false.
void ReglagesQuorvel::Serialise(ConteneurPrefs *conteneur, eFiltreSerialisation filtre, bool) const
{
    Reglages::Serialise(conteneur, filtre, false);
    if (linguistiques != nullptr)
        linguistiques->Serialise(conteneur, filtre, false);
}
