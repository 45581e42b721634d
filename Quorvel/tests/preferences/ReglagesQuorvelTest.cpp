// The application settings catalogue: every row of the twelve tables, the
// explanations, the locks and the former key, the tree composed with the
// linguistic settings, the synchronisation answer, and copies, equality, the
// change mask and the serialisation filters against the real context.

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/PrefsJson.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace essais_catalogue_quorvel {

using essais_preferences::EssaiPreferences;

// The C++ class a row's setting must have, kept apart from its display type because several types
// share one class. A list choice, a list value and a bounded integer are all kEntier; a colour and
// a font are both kBlob; sections, panels, groups, containers and notes are all kNoeud.
// EstDeLaClasse turns each value into a runtime type test.
enum eClasseAttendue { kNoeud, kBooleen, kEntier, kChaine, kBlob, kAction };

// One expected setting. The pair table and position is the key passed to IdReglageQuorvel, and
// parent reuses the position numbering, so inserting a setting in the middle of a catalogue table
// shifts the later positions and the parent numbers that refer to them.
struct CasReglageQuorvel {
    unsigned table;
    unsigned position;
    eClasseAttendue classe;
    TypeReglage type;
    // Compared exactly after UTF-8 decoding, so the no-break space before a colon, the thin space
    // before the question mark and the typographic apostrophe are part of the expected text.
    char const *titre;   // French, as the catalogue holds it
    // Compared character for character with the catalogue's key. Changing the spelling of a key,
    // even its letter case, means that values already stored under the old spelling are no longer
    // found under the new one.
    char const *cle;     // "" when not stored
    // ChaqueLigneDesDouzeTables reads this for kBooleen and kEntier rows alone. For strings and
    // blobs the 0 is a filler, and their defaults are checked in ValeursParDefautParticulieres.
    int defaut;          // booleans and integers (kinds 13/14: the value stood for)
    int parent;          // position in the same table, -1 none
};

// A choice row is followed by the rows of its values, which name it as parent and carry the number
// they stand for. Row {1, 1} defaults to 1, which is the number of its child {1, 2},
// "dictionnaires"; "guides" is 4 and "nouveau document" 5, so the numbers are not list positions.
// In the same way {2, 4} defaults to 0, the number of "vert". A new choice value needs its own row
// here.
constexpr CasReglageQuorvel kCasReglagesQuorvel[] = {
    {0, 0, kNoeud, kReglageSection, "Interface", "", 0, -1},
    {0, 1, kNoeud, kReglagePanneau, "Général", "", 0, 0},
    {0, 2, kNoeud, kReglagePanneau, "Apparence", "", 0, 0},
    {0, 3, kNoeud, kReglagePanneau, "Contrôle d’accès", "", 0, 0},
    {0, 4, kNoeud, kReglagePanneau, "Compléments", "", 0, 0},
    {1, 0, kNoeud, kReglageGroupe, "Ouverture", "", 0, -1},
    {1, 1, kEntier, kReglageChoixListe, "Au démarrage, ouvrir\u00a0:", "preferences.fenetres.demarrage", 1, 0},
    {1, 2, kEntier, kReglageValeurListe, "dictionnaires", "", 1, 1},
    {1, 3, kEntier, kReglageValeurListe, "guides", "", 4, 1},
    {1, 4, kEntier, kReglageValeurListe, "nouveau document", "", 5, 1},
    {1, 5, kNoeud, kReglageGroupe, "Correcteur", "", 0, -1},
    {1, 6, kBooleen, kReglageBooleen, "Minimiser les autres fenêtres au lancement du correcteur",
     "preferences.fenetres.fermeSurCorrecteur", 1, 5},
    {1, 7, kEntier, kReglageChoixListe, "Afficher la correction\u00a0:", "preferences.interfaceGenerale.ongletCorrecteur",
     0, 5},
    {1, 8, kEntier, kReglageValeurListe, "dans un onglet", "", 0, 7},
    {1, 9, kEntier, kReglageValeurListe, "dans une fenêtre", "", 1, 7},
    {1, 10, kNoeud, kReglageGroupe, "Dictionnaires et guides", "", 0, -1},
    {1, 11, kBooleen, kReglageBooleen, "Alerte sonore sur les mots inconnus",
     "preferences.interfaceGenerale.alerteSonoreSurMotInconnu", 1, 10},
    {1, 12, kBooleen, kReglageBooleen, "Minimiser la fenêtre des dictionnaires après un remplacement",
     "preferences.fenetres.fermeSurRemplace", 1, 10},
    {1, 13, kNoeud, kReglageConteneur, "", "", 0, 10},
    {1, 14, kNoeud, kReglageNote, "Boutons Français et Anglais\u00a0:", "", 0, 13},
    {1, 15, kBooleen, kReglageBooleen, "Activer la traduction", "preferences.interfaceGenerale.basculeTraductionActivee",
     1, 13},
    {1, 16, kNoeud, kReglageGroupe, "Éditeur de texte intégré", "", 0, -1},
    {1, 17, kAction, kReglageAction, "Accéder aux réglages de l’éditeur de texte intégré", "", 0, 16},
    {1, 18, kNoeud, kReglageGroupe, "Impression", "", 0, -1},
    {1, 19, kBooleen, kReglageBooleen, "Imprimer la date dans le pied de page", "preferences.interfaceGenerale.ImprimeDate",
     1, 18},
    {1, 20, kNoeud, kReglageGroupe, "Avancés", "", 0, -1},
    {1, 21, kNoeud, kReglageConteneur, "", "", 0, 20},
    {1, 22, kNoeud, kReglageNote, "Historique\u00a0:", "", 0, 21},
    {1, 23, kAction, kReglageAction, "Supprimer les données de navigation…", "", 0, 21},
    {1, 24, kNoeud, kReglageConteneur, "", "", 0, 20},
    {1, 25, kNoeud, kReglageNote, "Avertissements\u00a0:", "", 0, 24},
    {1, 26, kAction, kReglageAction, "Rétablir tous les messages masqués…", "", 0, 24},
    {1, 27, kBooleen, kReglageBooleen, "Activer les raccourcis clavier d’accessibilité",
     "preferences.accessibilite.ActiveRaccourcisClavierAccessibilite", 0, 20},
    {2, 0, kNoeud, kReglageGroupe, "Marques dans le correcteur", "", 0, -1},
    {2, 1, kBlob, kReglageCouleur, "Couleur des surlignés\u00a0:", "preferences.interfaceGenerale.couleurSurlignes", 0, 0},
    {2, 2, kBlob, kReglageCouleur, "Surlignés secondaires\u00a0:",
     "preferences.interfaceGenerale.couleurSurlignesSecondaires", 0, 0},
    {2, 3, kBooleen, kReglageBooleen, "Imprimer les surlignés en noir et blanc",
     "preferences.interfaceGenerale.imprimeSurlignesNoirBlanc", 0, 0},
    {2, 4, kEntier, kReglageChoixListe, "Soulignés d’erreur corrigée\u00a0:",
     "preferences.interfaceGenerale.couleurSoulignes", 0, 0},
    {2, 5, kEntier, kReglageValeurListe, "vert", "", 0, 4},
    {2, 6, kEntier, kReglageValeurListe, "bleu", "", 1, 4},
    {2, 7, kNoeud, kReglageGroupe, "Police et taille du texte", "", 0, -1},
    {2, 8, kBlob, kReglagePolice, "Correcteur\u00a0:", "preferences.interfaceGenerale.policeCorrecteurQ9_DPI", 0, 7},
    {2, 9, kBlob, kReglagePolice, "Dictionnaires\u00a0:", "preferences.interfaceGenerale.policeDictionnairesLingQ9_DPI",
     0, 7},
    {2, 10, kBlob, kReglagePolice, "Guides\u00a0:", "preferences.interfaceGenerale.policeGuidesQ9_DPI", 0, 7},
    {3, 0, kNoeud, kReglagePanneau, "Serveur proxy", "", 0, -1},
    {4, 0, kNoeud, kReglagePanneauProgramme, "PanneauProxy", "", 0, -1},
    {5, 0, kEntier, kReglageEntierBornes, "", "preferences.proxy.type", 0, -1},
    {5, 1, kChaine, kReglageChaine, "", "preferences.proxy.adresse", 0, -1},
    {5, 2, kEntier, kReglageEntierBornes, "", "preferences.proxy.port", -1, -1},
    {6, 0, kNoeud, kReglagePanneau, "Compte Brenmar", "", 0, -1},
    {7, 0, kNoeud, kReglagePanneauProgramme, "CompteBrenmar", "", 0, -1},
    {8, 0, kBooleen, kReglageBooleen, "Synchronisation des favoris", "preferences.synchronisation.favoris", 0, -1},
    {8, 1, kBooleen, kReglageBooleen, "Synchronisation des données personnalisées",
     "preferences.synchronisation.dicosPersos", 0, -1},
    {8, 2, kBooleen, kReglageBooleen, "Synchroniser les nouveaux dictionnaires et listes de règles",
     "preferences.synchronisation.dicosPersosCreationAjout", 0, 1},
    {8, 3, kBooleen, kReglageBooleen, "Synchronisation des réglages", "preferences.synchronisation.reglages", 0, -1},
    {8, 4, kBooleen, kReglageBooleen, "Synchronisation des alertes masquées",
     "preferences.synchronisation.alertesMasquees", 0, -1},
    {9, 0, kNoeud, kReglagePanneauProgramme, "MenuContextuel", "", 0, -1},
    {10, 0, kEntier, kReglageEntierBornes, "", "preferences.numeroEditionQuorvel", 0, -1},
    {10, 1, kBooleen, kReglageBooleen, "", "preferences.afficherNouveautesQ11", 0, -1},
    {10, 2, kBooleen, kReglageBooleen, "", "preferences.afficherNouveautes", 1, -1},
    {10, 3, kBooleen, kReglageBooleen, "", "preferences.afficherPriseEnMainQ11", 1, -1},
    {10, 4, kNoeud, kReglageGroupe, "", "", 0, -1},
    {10, 5, kBooleen, kReglageBooleen, "", "preferences.priseEnMain.lienCorrecteur", 0, 4},
    {10, 6, kBooleen, kReglageBooleen, "", "preferences.priseEnMain.lienDictionnaires", 0, 4},
    {10, 7, kBooleen, kReglageBooleen, "", "preferences.priseEnMain.lienGuides", 0, 4},
    {10, 8, kBooleen, kReglageBooleen, "", "preferences.priseEnMain.lienPersonnalisation", 0, 4},
    {10, 9, kBooleen, kReglageBooleen, "", "preferences.priseEnMain.lienNouveautes", 0, 4},
    {10, 10, kBooleen, kReglageBooleen, "", "preferences.interfaceCorrecteur.masquerDetectionsIgnorees", 0, -1},
    {10, 11, kBooleen, kReglageBooleen, "", "preferences.interfaceCorrecteur.afficherPourcentagesStyle", 0, -1},
    {10, 12, kBooleen, kReglageBooleen, "", "preferences.interfaceDictionnaires.masquerApercusRecherhe", 0, -1},
    {10, 13, kBooleen, kReglageBooleen, "", "preferences.synchronisation.personnalisationQ12", 0, -1},
    {10, 14, kBooleen, kReglageBooleen, "", "preferences.synchronisation.PossedePrefSynchroMigray", 0, -1},
    {10, 15, kBooleen, kReglageBooleen, "", "preferences.synchronisation.DicoPersoQ10Migray", 0, -1},
    {10, 16, kBooleen, kReglageBooleen, "", "preferences.personnalisation.complementAcademieMedecine", 0, -1},
    {10, 17, kBooleen, kReglageBooleen, "", "preferences.personnalisation.complementAcademiePharmacie", 0, -1},
    {10, 18, kChaine, kReglageChaine, "", "preferences.interfaceCorrecteur.syntheseVocale.volume", 0, -1},
    {10, 19, kChaine, kReglageChaine, "", "preferences.interfaceCorrecteur.syntheseVocale.debit", 0, -1},
    {10, 20, kChaine, kReglageChaine, "", "preferences.interfaceCorrecteur.syntheseVocale.voixFR", 0, -1},
    {10, 21, kChaine, kReglageChaine, "", "preferences.interfaceCorrecteur.syntheseVocale.voixEN", 0, -1},
    {10, 22, kEntier, kReglageEntierBornes, "", "preferences.interfaceCorrecteur.affichageBarreStatistiques", 31, -1},
    {10, 23, kEntier, kReglageEntierBornes, "", "preferences.interfaceCorrecteur.nbMaxDocumentsCorrectionMulti", 1000,
     -1},
    {10, 24, kEntier, kReglageEntierBornes, "", "preferences.interfaceReformulation.nbRequetesParalleles", 1, -1},
    {10, 25, kEntier, kReglageEntierBornes, "", "preferences.interfaceCorrecteur.typeDiffReformulation", 0, -1},
    {10, 26, kEntier, kReglageEntierBornes, "", "preferences.interfaceGenerale.triFavoris", 0, -1},
    {10, 27, kEntier, kReglageEntierBornes, "", "preferences.interfaceReformulation.attenteMaxFermetureMs", 2000, -1},
    {11, 0, kNoeud, kReglageGroupe, "Voulez-vous synchroniser vos données entre plusieurs appareils\u2009?", "", 0, -1},
    {11, 1, kEntier, kReglageChoixBoutons, "", "", 0, 0},
    {11, 2, kEntier, kReglageValeurBouton, "Oui", "", 1, 1},
    {11, 3, kEntier, kReglageValeurBouton, "Plus tard", "", 0, 1},
};

// Requires a non-null setting: typeid on a dereferenced null pointer throws, and the dynamic_cast
// branches would just answer false. The row test asserts the pointer before it calls this.
bool EstDeLaClasse(Reglage const *r, eClasseAttendue classe)
{
    switch (classe) {
        // An exact type comparison, because a dynamic_cast to the base class would succeed for
        // booleans, integers and the other derived settings too, and a node row could then never
        // fail.
        case kNoeud: return typeid(*r) == typeid(Reglage);
        // A dynamic_cast also accepts classes derived from the named one, so a more specialised
        // boolean setting still counts as kBooleen. The same holds for the cases below.
        case kBooleen: return dynamic_cast<ReglageDeTypeBooleen const *>(r) != nullptr;
        case kEntier: return dynamic_cast<ReglageDeTypeEntier const *>(r) != nullptr;
        case kChaine: return dynamic_cast<ReglageDeTypeChaine const *>(r) != nullptr;
        case kBlob: return dynamic_cast<ReglageDeTypeBlob const *>(r) != nullptr;
        case kAction: return dynamic_cast<ReglageAction const *>(r) != nullptr;
    }
    // Reached only for a value outside the enumeration, since each enumerator returns from the
    // switch. It also gives the function a result on every path.
    return false;
}

// Passes the length explicitly, so the conversion does not depend on a terminating zero. The
// length counts UTF-8 bytes and not characters: "Général" has seven letters but nine bytes.
QString TexteDuReglage(ChaineLocalisable const &c) { return QString::fromUtf8(c.Chaine().data(), qsizetype(c.Chaine().size())); }

class CatalogueQuorvel : public EssaiPreferences {
protected:
    // Asks for the instance again at each call. A test that calls CreeInstance must take its
    // reference after that call, as the synchronisation tests do, to work on the catalogue just
    // set up.
    ReglagesQuorvel &Catalogue() { return *ReglagesQuorvel::Instance(); }
};

// Walks the expected rows and compares the catalogue as its tables declare it. DonneRacine is not
// called here, which matters for the parents: composing the tree puts "Interface" under the root,
// whereas row {0, 0} expects no parent.
TEST_F(CatalogueQuorvel, ChaqueLigneDesDouzeTables)
{
    ReglagesQuorvel &c = Catalogue();
    // An assertion and not an expectation, because the loops below index the catalogue's tables
    // from 0 to 11 and would read past the end if there were fewer.
    ASSERT_EQ(c.DonneTableaux().size(), 12u);
    // The expected size of each table is the highest listed position plus one. Table 1 ends at
    // position 27 and so must hold 28 settings, table 5 ends at 2 and must hold 3. A setting
    // appended to the catalogue without a row here fails the size check.
    std::vector<size_t> tailles(12, 0);
    for (CasReglageQuorvel const &cas : kCasReglagesQuorvel)
        tailles[cas.table] = std::max<size_t>(tailles[cas.table], cas.position + 1);
    for (unsigned t = 0; t < 12; ++t)
        EXPECT_EQ(c.DonneTableaux()[t].size(), tailles[t]) << "table " << t;
    for (CasReglageQuorvel const &cas : kCasReglagesQuorvel) {
        // Adds the table and position to every failure message in this iteration; without it a
        // failed comparison in the loop would not say which row it came from.
        SCOPED_TRACE(testing::Message() << "table " << cas.table << " position " << cas.position);
        Reglage *r = c.DonneReglageQuorvel(IdReglageQuorvel(cas.table, cas.position));
        ASSERT_NE(r, nullptr);
        // The setting found must carry the identifier it was looked up by: the two indexes have to
        // come back unchanged, with the same identifier type number for all twelve tables.
        EXPECT_EQ(r->DonneId().DonneTypeIdentificateur(), 4u);
        EXPECT_EQ(r->DonneId().DonneIndexDuTableau(), cas.table);
        EXPECT_EQ(r->DonneId().DonneIndexDansLeTableau(), cas.position);
        EXPECT_TRUE(EstDeLaClasse(r, cas.classe));
        EXPECT_EQ(r->DonneType(), cas.type);
        EXPECT_EQ(TexteDuReglage(r->DonneTitreBrut()), QString::fromUtf8(cas.titre));
        EXPECT_EQ(QString(r->DonneCleBrute()), QString::fromUtf8(cas.cle));
        // Impact and synchronisation mode have no column because every row shares the same values.
        // A setting given its own impact or mode needs a new column in CasReglageQuorvel.
        EXPECT_EQ(r->DonneImpact(), 0u);
        EXPECT_EQ(r->DonneModeSynchro(), Reglage::kSynchroCommeParent);
        // Translates the parent position into a pointer of the same table, -1 giving null. Row {1,
        // 2} has parent 1 and so expects the setting at {1, 1}. Links between different tables
        // cannot be written this way; the tree tests below cover them.
        Reglage *parentAttendu =
            cas.parent < 0 ? nullptr : c.DonneReglageQuorvel(IdReglageQuorvel(cas.table, unsigned(cas.parent)));
        EXPECT_EQ(r->DonneParent(), parentAttendu);
        // Reads the value through the accessor that fits the class. Nothing has been set or
        // deserialised in this test, so the current value is expected to be the default.
        if (cas.classe == kBooleen) {
            EXPECT_EQ(r->ValeurBooleen(), cas.defaut != 0);
        }
        if (cas.classe == kEntier) {
            EXPECT_EQ(r->ValeurEntier(), cas.defaut);
        }
        // Titles are catalogue texts of the program's domain.
        if (*cas.titre != '\0') {
            EXPECT_EQ(r->DonneTitreBrut().Domaine(), "Quorvel");
        }
    }
}

TEST_F(CatalogueQuorvel, ValeursParDefautParticulieres)
{
    ReglagesQuorvel &c = Catalogue();
    EXPECT_EQ(c.DonneFenetreDemarrage(), ReglagesQuorvel::kDemarrageDictionnaires);
    EXPECT_EQ(c.DonneReglageQuorvel(ReglagesQuorvel::kIdOngletCorrecteur)->ValeurEntier(), 0);
    EXPECT_EQ(c.DonnePortProxy(), -1);
    EXPECT_EQ(c.DonneTypeProxy(), 0);
    // One combined check for five switches: it fails as soon as any of them is on by default, but
    // the message does not tell which one.
    EXPECT_FALSE(c.DonneSynchroFavoris() || c.DonneSynchroDicosPersos() || c.DonneSynchroReglages() ||
                 c.DonneSynchroAlertesMasquees() || c.DonneDicosPersosCreationAjout());
    // The speech numbers are texts with two decimals, the voices empty.
    EXPECT_EQ(QString(c.DonneReglageQuorvel(IdReglageQuorvel(10, 18))->ValeurChaine()), QStringLiteral("100.00"));
    EXPECT_EQ(QString(c.DonneReglageQuorvel(IdReglageQuorvel(10, 19))->ValeurChaine()), QStringLiteral("0.00"));
    EXPECT_TRUE(c.DonneReglageQuorvel(IdReglageQuorvel(10, 20))->ValeurChaine().EstVide());
    EXPECT_EQ(c.DonneReglageQuorvel(IdReglageQuorvel(5, 1))->ValeurChaine().EstVide(), true);
    // The colours hold their theme colour's name.
    auto const blob = [&](IdReglage id) {
        nbk::TamponMemoire const *t = c.DonneReglageQuorvel(id)->ValeurBlob();
        return QString::fromLatin1(reinterpret_cast<char const *>(t->PreteDonneesBrutes()), qsizetype(t->Taille()));
    };
    EXPECT_EQ(blob(ReglagesQuorvel::kIdCouleurSurlignes), QStringLiteral("#fdff9a"));
    EXPECT_EQ(blob(ReglagesQuorvel::kIdCouleurSurlignesSecondaires), QStringLiteral("#ffa600"));
    // The fonts wait for the store.
    EXPECT_EQ(c.DonneReglageQuorvel(ReglagesQuorvel::kIdPoliceGuides)->ValeurBlob()->Taille(), 0u);
}

TEST_F(CatalogueQuorvel, ExplicationsVerrousEtAncienneCle)
{
    ReglagesQuorvel &c = Catalogue();
    // Opening words of the explanations, by table and position. Only the start is compared, so the
    // rest of a text can be reworded without touching this list, while an explanation attached to
    // the wrong setting is still noticed.
    struct {
        unsigned table, position;
        char const *debut;
    } const explications[] = {
        {1, 1, "Détermine quelle fenêtre ouvrir quand Quorvel est lancé à vide"},
        {1, 6, "Si cette case est cochée, Quorvel ferme toutes ses fenêtres"},
        {1, 7, "Détermine si l’on affiche la correction"},
        {1, 11, "Si cette case est cochée, Quorvel émet un son"},
        {1, 12, "Si cette case est cochée, Quorvel ferme la fenêtre des dictionnaires"},
        {1, 15, "Quand la traduction est activée"},
        {1, 19, "Si cette case est cochée, la date sera imprimée"},
        {1, 27, "Si cette case est cochée, les raccourcis clavier"},
        {2, 1, "Détermine la couleur des surlignés dans"},
        {2, 2, "Détermine la couleur des surlignés secondaires dans les filtres du correcteur (ex.\u00a0: détections"},
        {2, 3, "Permet d’imprimer (sur papier)"},
        {2, 4, "Détermine la couleur employée"},
        {2, 8, "Détermine la police et la taille des caractères utilisés dans le correcteur."},
        {2, 9, "Détermine la police et la taille des caractères utilisés pour afficher le contenu principal des "
               "dictionnaires à texte continu\u00a0: définitions"},
        {2, 10, "Détermine la police et la taille des caractères utilisés pour afficher le contenu des guides."},
        {8, 0, "Si cette case est cochée, Quorvel synchronise les favoris"},
        {8, 1, "Si cette case est cochée, Quorvel synchronise les dictionnaires personnels"},
        {8, 2, "Si cette case est cochée, la synchronisation sera activée"},
        {8, 3, "Si cette case est cochée, Quorvel synchronise les réglages linguistiques."},
        {8, 4, "Si cette case est cochée, Quorvel synchronise les alertes masquées"},
    };
    for (auto const &e : explications) {
        SCOPED_TRACE(testing::Message() << e.table << "/" << e.position);
        EXPECT_TRUE(TexteDuReglage(c.DonneReglageQuorvel(IdReglageQuorvel(e.table, e.position))->DonneExplicationBrute())
                        .startsWith(QString::fromUtf8(e.debut)));
    }
    // The counterpart of the list above: a group heading has no explanation and must return an
    // empty text.
    EXPECT_TRUE(TexteDuReglage(c.DonneReglageQuorvel(IdReglageQuorvel(1, 0))->DonneExplicationBrute()).isEmpty());

    // Within table 0 the positions 3 and 4, "Contrôle d’accès" and "Compléments", must be locked,
    // while the section itself and the panels "Général" and "Apparence" must not. The position is
    // printed on failure.
    for (unsigned position = 0; position < 5; ++position)
        EXPECT_EQ(c.DonneReglageQuorvel(IdReglageQuorvel(0, position))->EstVerrouille(), position >= 3) << position;

    // A value stored only under the former key is read, not inverted.
    auto ancienne = std::make_shared<nbk::TamponMemoire>();
    PrefsJson stockees(ancienne);
    // False is chosen because the setting defaults to true (row {1, 11}). Had the former key been
    // ignored the value would have stayed true, and had it been inverted it would have become
    // true, so false proves both points at once.
    stockees.MetsBooleen(UniChaine(u"preferences.interfaceGenerale.alerteSonore"), false);
    c.Deserialise(&stockees);
    EXPECT_FALSE(c.DonneReglageQuorvel(ReglagesQuorvel::kIdAlerteSonore)->ValeurBooleen());
    // Both keys are now present and disagree, false under the former one and true under the
    // current one. The result must be true, so the current key takes precedence and the former one
    // is only a fallback.
    stockees.MetsBooleen(UniChaine(u"preferences.interfaceGenerale.alerteSonoreSurMotInconnu"), true);
    c.Deserialise(&stockees);
    EXPECT_TRUE(c.DonneReglageQuorvel(ReglagesQuorvel::kIdAlerteSonore)->ValeurBooleen());
}

// The panels under "Interface", by title.
QStringList PanneauxInterface(ReglagesQuorvel &c)
{
    // Keeps the order of the children, which the callers rely on when they compare positions. Call
    // DonneRacine first: the table rows give "Interface" four children, and panels from other
    // tables, such as "Serveur proxy", are attached when the tree is composed.
    QStringList titres;
    Reglage const *interface = c.DonneReglageQuorvel(ReglagesQuorvel::kIdInterface);
    for (Reglage const *enfant : interface->DonneEnfants())
        titres << TexteDuReglage(enfant->DonneTitreBrut());
    return titres;
}

TEST_F(CatalogueQuorvel, ArbreComposeSansSynchronisation)
{
    ReglagesQuorvel &c = Catalogue();
    Reglage *racine = c.DonneRacine();
    ASSERT_NE(racine, nullptr);
    EXPECT_EQ(racine->DonneType(), kReglageRacine);
    EXPECT_EQ(c.DonneReglageQuorvel(ReglagesQuorvel::kIdInterface)->DonneParent(), racine);
    QStringList const panneaux = PanneauxInterface(c);
    // At least five and not exactly five, because further panels may follow. Only the first five
    // are then compared, in order.
    ASSERT_GE(panneaux.size(), 5);
    // The first four titles are the rows of table 0 in their declared order; the fifth is the
    // single panel of table 3, which has no parent in its own table and joins during composition.
    EXPECT_EQ(panneaux.mid(0, 5), (QStringList{QStringLiteral("Général"), QStringLiteral("Apparence"),
                                               QStringLiteral("Contrôle d’accès"), QStringLiteral("Compléments"),
                                               QStringLiteral("Serveur proxy")}));
    // This test never makes the synchronisation available, so the account panel of table 6 must
    // stay out. ArbreComposeAvecSynchronisation checks the opposite case.
    EXPECT_FALSE(panneaux.contains(QStringLiteral("Compte Brenmar")));
    // Row {4, 0} has no parent in its table, so this link too can only come from the composition,
    // which must hang the program panel under the proxy panel.
    EXPECT_EQ(c.DonneReglageQuorvel(IdReglageQuorvel(4, 0))->DonneParent(),
              c.DonneReglageQuorvel(ReglagesQuorvel::kIdPanneauServeurProxy));
    // The linguistic settings joined the tree: the root holds more than "Interface".
    EXPECT_GT(racine->NbEnfants(), 1);
    // Both modules are staged: the installation is multilingual.
    EXPECT_EQ(TexteDuReglage(c.DonneReglageQuorvel(ReglagesQuorvel::kIdSectionDictionnairesEtGuides)->DonneTitreBrut()),
              QStringLiteral("Dictionnaires et guides"));
    EXPECT_NE(c.DonneReglageQuorvel(ReglagesQuorvel::kIdRangeeTraduction)->DonneParent(), nullptr);

    // A second call gives the same root and adds nothing.
    int const enfantsRacine = racine->NbEnfants();
    int const enfantsInterface = c.DonneReglageQuorvel(ReglagesQuorvel::kIdInterface)->NbEnfants();
    int const enfantsOuverture = c.DonneReglageQuorvel(ReglagesQuorvel::kIdSectionOuverture)->NbEnfants();
    EXPECT_EQ(c.DonneRacine(), racine);
    EXPECT_EQ(racine->NbEnfants(), enfantsRacine);
    EXPECT_EQ(c.DonneReglageQuorvel(ReglagesQuorvel::kIdInterface)->NbEnfants(), enfantsInterface);
    EXPECT_EQ(c.DonneReglageQuorvel(ReglagesQuorvel::kIdSectionOuverture)->NbEnfants(), enfantsOuverture);
}

TEST_F(CatalogueQuorvel, ArbreComposeAvecSynchronisation)
{
    // The availability is set before the instance is created and the tree composed, so both steps
    // see it. The reference is taken only after CreeInstance for the same reason.
    synchro_nuvaris_essais::MetsSynchroNuvarisDisponible(true);
    ReglagesQuorvel::CreeInstance(essais_preferences::ContexteEssais());
    ReglagesQuorvel &c = Catalogue();
    c.DonneRacine();
    QStringList const panneaux = PanneauxInterface(c);
    int const proxy = int(panneaux.indexOf(QStringLiteral("Serveur proxy")));
    // indexOf returns -1 for a missing title. As proxy is expected to be 4, a missing account
    // panel gives -1 > 4 and fails, so the order check also proves presence. The exact position is
    // left open, since other panels may stand between the two.
    int const compte = int(panneaux.indexOf(QStringLiteral("Compte Brenmar")));
    EXPECT_EQ(proxy, 4);
    EXPECT_GT(compte, proxy);
    EXPECT_EQ(c.DonneReglageQuorvel(IdReglageQuorvel(7, 0))->DonneParent(),
              c.DonneReglageQuorvel(ReglagesQuorvel::kIdPanneauCompte));
    // The context-menu panel never joins the tree.
    EXPECT_EQ(c.DonneReglageQuorvel(IdReglageQuorvel(9, 0))->DonneParent(), nullptr);
}

TEST_F(CatalogueQuorvel, ArbreSansPrononciation)
{
    PrefsLingPub &prefs = essais_preferences::ContexteEssais()->DonnePrefs();
    // Remembered because prefs is a reference into the context's own preferences, not a copy: the
    // change below would otherwise remain in the context after this test.
    bool const avant = prefs.DonnePermetAccesPrononciation();
    // Has to precede both the creation of the instance and DonneRacine, so that the tree is
    // composed with the pronunciation access refused.
    prefs.MetsPermetAccesPrononciation(false);
    ReglagesQuorvel::CreeInstance(essais_preferences::ContexteEssais());
    // Fetched through the linguistic settings and before the composition, because once the group
    // is detached it can no longer be reached by walking down from the root.
    Reglage *audio = Catalogue().DonneReglagesLinguistiques()->DonneGroupeControleDAccesAudio();
    Catalogue().DonneRacine();
    ASSERT_NE(audio, nullptr);
    // Detached from the tree, still in its table with its value.
    EXPECT_EQ(audio->DonneParent(), nullptr);
    prefs.MetsPermetAccesPrononciation(avant);
    ReglagesQuorvel::CreeInstance(essais_preferences::ContexteEssais());
    Catalogue().DonneRacine();
    if (avant) {
        EXPECT_NE(audio->DonneParent(), nullptr);
    }
}

TEST_F(CatalogueQuorvel, ReponseDeSynchronisation)
{
    // The two answers carry the numbers of rows {11, 2} and {11, 3}: "Oui" is 1 and "Plus tard" is
    // 0. nom serves only to label failures.
    struct {
        char const *nom;
        int reponse;
        bool choix;
    } const cas[] = {{"Oui", 1, true}, {"Plus tard", 0, false}};
    for (auto const &k : cas) {
        SCOPED_TRACE(k.nom);
        // Each answer needs a new instance. Applying the first one closes the question, so the
        // second case would otherwise fail at once on ChoixSynchronisationAFaire.
        ReglagesQuorvel::CreeInstance(essais_preferences::ContexteEssais());
        ReglagesQuorvel &c = Catalogue();
        EXPECT_TRUE(c.ChoixSynchronisationAFaire());
        std::vector<Reglage *> page;
        // The page receives the question alone; the answer buttons are reached as its descendants
        // and are not listed separately.
        c.DonneReglagesPageSynchronisation(page);
        ASSERT_EQ(page.size(), 1u);
        EXPECT_EQ(page[0], c.DonneReglageQuorvel(ReglagesQuorvel::kIdQuestionSynchronisation));
        // Choosing the answer and applying it are two steps, in this order:
        // AppliqueChoixSynchronisation is what carries the chosen number over to the four
        // synchronisation switches.
        c.DonneReglageQuorvel(ReglagesQuorvel::kIdReponseSynchronisation)->MetsValeur(k.reponse);
        c.AppliqueChoixSynchronisation();
        EXPECT_EQ(c.DonneSynchroFavoris(), k.choix);
        EXPECT_EQ(c.DonneSynchroDicosPersos(), k.choix);
        EXPECT_EQ(c.DonneSynchroReglages(), k.choix);
        EXPECT_EQ(c.DonneSynchroAlertesMasquees(), k.choix);
        // True for both answers, unlike the four switches above. It is false by default, so "Plus
        // tard" also changes it: applying any of the two answers turns it on.
        EXPECT_TRUE(c.DonneDicosPersosCreationAjout());
        // The question counts as settled even after "Plus tard"; putting it off is an answer like
        // the other and does not leave the choice pending.
        EXPECT_FALSE(c.ChoixSynchronisationAFaire());
        // A second answer changes nothing.
        c.DonneReglageQuorvel(ReglagesQuorvel::kIdReponseSynchronisation)->MetsValeur(1 - k.reponse);
        // Puts the switch at the value of the first answer just before applying again. For "Oui"
        // the stored answer is now 1 - 1 = 0 while the switch is true; if the second application
        // took effect the switch would become false.
        c.MetsSynchroFavoris(k.choix);
        c.AppliqueChoixSynchronisation();
        EXPECT_EQ(c.DonneSynchroFavoris(), k.choix);
    }
}

TEST_F(CatalogueQuorvel, RequetesSurLesValeursStockees)
{
    ReglagesQuorvel &c = Catalogue();
    std::vector<Reglage *> liens;
    c.DonneLiensPriseEnMain(liens);
    // Five links for positions 5 to 9 of table 10; their group at position 4 is not part of the
    // result. Checking the first and last pointers also fixes the order.
    ASSERT_EQ(liens.size(), 5u);
    EXPECT_EQ(liens.front(), c.DonneReglageQuorvel(IdReglageQuorvel(10, 5)));
    EXPECT_EQ(liens.back(), c.DonneReglageQuorvel(IdReglageQuorvel(10, 9)));
    EXPECT_TRUE(c.ComplementMedecineAProposer());
    EXPECT_TRUE(c.ComplementPharmacieAProposer());
    // The two supplements are marked one after the other, with a check in between, to show that
    // marking the first leaves the proposal of the second untouched.
    c.MarqueComplementMedecinePropose();
    EXPECT_FALSE(c.ComplementMedecineAProposer());
    EXPECT_TRUE(c.ComplementPharmacieAProposer());
    c.MarqueComplementPharmaciePropose();
    EXPECT_FALSE(c.ComplementPharmacieAProposer());
    EXPECT_TRUE(c.ReglageDoitEtreAffiche(c.DonneReglageQuorvel(ReglagesQuorvel::kIdFenetreDemarrage)));
}

TEST_F(CatalogueQuorvel, CopiesEgaliteEtMasqueDeChangement)
{
    ReglagesQuorvel &c = Catalogue();
    // The copy shares the personal context, hence the equal pointers below, but must own a
    // separate set of linguistic settings. If that set were shared, changing the copy would also
    // change the original.
    ReglagesQuorvel copie(c);
    EXPECT_TRUE(copie.Egal(c));
    EXPECT_EQ(copie.CalculeChgmtReglages(c, nullptr), 0u);
    EXPECT_EQ(copie.DonneContextePerso(), c.DonneContextePerso());
    ASSERT_NE(copie.DonneReglagesLinguistiques(), nullptr);
    EXPECT_NE(copie.DonneReglagesLinguistiques(), c.DonneReglagesLinguistiques());

    // A change of the copy leaves the original alone and is listed.
    copie.MetsFenetreDemarrage(ReglagesQuorvel::kDemarrageGuides);
    EXPECT_EQ(c.DonneFenetreDemarrage(), ReglagesQuorvel::kDemarrageDictionnaires);
    EXPECT_FALSE(copie.Egal(c));
    // The list receives settings of the object the method is called on and not of the argument,
    // which is why the pointer is compared with the one in copie. Passing nullptr, as elsewhere in
    // this test, asks for the mask alone.
    std::vector<Reglage *> changes;
    EXPECT_NE(copie.CalculeChgmtReglages(c, &changes), 0u);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], copie.DonneReglageQuorvel(ReglagesQuorvel::kIdFenetreDemarrage));

    // A linguistic change counts too.
    ReglagesQuorvel autre(c);
    Reglage *wikipedia = autre.DonneReglagesLing()->DonneAccesWikipedia();
    ASSERT_NE(wikipedia, nullptr);
    // Inverts the current value instead of writing a fixed one, so there is a difference whatever
    // the setting held before.
    wikipedia->MetsValeur(!wikipedia->ValeurBooleen());
    EXPECT_FALSE(autre.Egal(c));
    EXPECT_NE(autre.CalculeChgmtReglages(c, nullptr), 0u);

    // Against a plain settings set: 0x40 and never equal.
    Reglages simple;
    // Tests a single bit of the mask and leaves the others open, as further differences may be
    // reported alongside it.
    EXPECT_NE(c.CalculeChgmtReglages(simple, nullptr) & 0x40u, 0u);
    EXPECT_FALSE(c.Egal(simple));
}

TEST_F(CatalogueQuorvel, FiltresDeSerialisation)
{
    ReglagesQuorvel &c = Catalogue();
    PrefsJson registre(std::make_shared<nbk::TamponMemoire>());
    // Both passes leave out locked settings and differ only in the synchronisation filter, so
    // registre and jeu split the unlocked settings between them. The cast is needed because
    // combining two enumerators with | gives an integer, which C++ does not convert back to the
    // enumeration implicitly.
    c.Serialise(&registre, static_cast<eFiltreSerialisation>(kFiltreNonVerrouilles | kFiltreNonSynchronisables),
                true);
    PrefsJson jeu(std::make_shared<nbk::TamponMemoire>());
    c.Serialise(&jeu, static_cast<eFiltreSerialisation>(kFiltreNonVerrouilles | kFiltreSynchronisables), true);
    // The catalogue's settings go to the registry only.
    EXPECT_TRUE(registre.Existe(UniChaine(u"preferences.fenetres.demarrage")));
    EXPECT_TRUE(registre.Existe(UniChaine(u"preferences.proxy.port")));
    EXPECT_FALSE(jeu.Existe(UniChaine(u"preferences.fenetres.demarrage")));
    // The answer of the welcome question has no key and is never stored.
    EXPECT_FALSE(registre.Existe(UniChaine(u"")));
    // The linguistic settings reach the set (synchronisable ones).
    EXPECT_FALSE(jeu.EstVide());
    // Locked settings (the access control) are written by neither.
    Reglage const *wikipedia = c.DonneReglagesLing()->DonneAccesWikipedia();
    // The key is built with a dot as separator, the form used by the catalogue's keys, so that it
    // can be looked up in the two stores.
    UniChaine const cleWikipedia = wikipedia->DonneCle(u'.');
    // The lock state is read from the setting and not presumed; the two absence checks apply when
    // it is locked.
    if (wikipedia->EstVerrouille()) {
        EXPECT_FALSE(registre.Existe(cleWikipedia));
        EXPECT_FALSE(jeu.Existe(cleWikipedia));
    }
}

} // namespace essais_catalogue_quorvel
