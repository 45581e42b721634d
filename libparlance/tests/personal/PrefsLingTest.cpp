// The engine's linguistic preferences on a real catalogue: the readers and
// writers of the catalogue's settings, the combined answers, the switches, the
// object's own values and its copies.

#include "libparlance/personal/PrefsLing.h"

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libparlance/catalogue/AReglages.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/personal/DonneesVisuelFormatQuorvel.h"
#include "libparlance/personal/LiensEntree.h"
#include "libparlance/personal/DicoPrefUtilisateur.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"

namespace {

using ::testing::_;
using ::testing::Const;
using ::testing::NiceMock;
using ::testing::ReturnRef;

UniChaine U(char const *texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

// A fixture context whose catalogue is the real one, and preferences of the
// engine on it.
struct Monde {
    // Both overloads are set because the engine may reach the catalogue through a const or a
    // non-const context, and an overload left out would answer with the fixture's own empty
    // catalogue. The members are already built when this body runs, so *catalogue can be bound by
    // reference.
    Monde()
    {
        ON_CALL(contexte, DonneReglagesLing()).WillByDefault(ReturnRef(*catalogue));
        ON_CALL(Const(contexte), DonneReglagesLing()).WillByDefault(ReturnRef(*catalogue));
    }

    // Finds a setting by its dotted key after turning the dots into the slashes of a catalogue
    // path: "reglages.phonetique.alphabet" is looked up as "reglages/phonetique/alphabet". An
    // unknown key records a failure but does not stop the test, and null is returned, which is why
    // the table tests follow with ASSERT_NE. The node belongs to the catalogue and must not
    // outlive this Monde.
    Reglage *Cle(char const *cle) const
    {
        std::string chemin(cle);
        for (char &c : chemin)
            if (c == '.')
                c = '/';
        Reglage *r = catalogue->ReglagePourCle(U(chemin.c_str()));
        EXPECT_NE(r, nullptr) << cle;
        return r;
    }

    // Declaration order matters: the catalogue and the preferences are both built from the
    // context, and destruction in reverse order lets them go before it.
    NiceMock<fixture::ContextePersoFake> contexte;
    std::unique_ptr<ReglagesLing> catalogue = std::make_unique<ReglagesLing>(contexte);
    PrefsLing prefs{contexte};
};

// The preferences with their protected members in reach, and the network
// deployment's declarations given by the test.
class PrefsEssai : public PrefsLing {
public:
    using PrefsLing::InitReglages;
    using PrefsLing::PrefsLing;
    // When empty, the real answer of PrefsLing is used; a test can therefore set it, then reset it
    // to nullptr to compare both ways of deciding.
    std::function<bool(DicoPrefUtilisateur const &)> declare;

protected:
    bool DicoReseauEstDeclare(DicoPrefUtilisateur const &dico) const override
    {
        return declare ? declare(dico) : PrefsLing::DicoReseauEstDeclare(dico);
    }
};

using Valeur = std::variant<bool, int, UniChaine>;

// The type held by modele chooses which reader is called on the node; its value plays no part. The
// result thus holds the same alternative as the expected value and can be compared with it
// directly.
Valeur LisNoeud(Reglage const *r, Valeur const &modele)
{
    if (std::holds_alternative<bool>(modele))
        return r->ValeurBooleen();
    if (std::holds_alternative<int>(modele))
        return r->ValeurEntier();
    return r->ValeurChaine();
}

// The visit calls the MetsValeur overload that matches the type held, so a bool is stored as a
// bool and not as an integer.
void MetsNoeud(Reglage *r, Valeur const &v)
{
    std::visit([r](auto const &x) { r->MetsValeur(x); }, v);
}

// Used for failure messages only. The last line is reached when the value is neither a bool nor an
// int, so the string alternative is the one left.
std::string Texte(Valeur const &v)
{
    if (auto const *b = std::get_if<bool>(&v))
        return *b ? "true" : "false";
    if (auto const *i = std::get_if<int>(&v))
        return std::to_string(*i);
    return QString(std::get<UniChaine>(v)).toStdString();
}

// Each row ties one preference accessor to the catalogue key it must use. The node is reached
// directly through Cle, so the reader and the writer are checked separately against the catalogue
// and not against each other, which would let a pair sharing the same wrong key pass.
TEST(PrefsLingAccesseurs, EveryReaderAndWriterUsesTheNodeOfItsKey)
{
    using L = std::function<Valeur(PrefsLing const &)>;
    using E = std::function<void(PrefsLing &, Valeur const &)>;
    // These three unwrap a value for the writers. std::get throws when the type differs, so a row
    // whose values do not suit its writer fails instead of converting silently.
    auto b = [](Valeur const &v) { return std::get<bool>(v); };
    auto i = [](Valeur const &v) { return std::get<int>(v); };
    auto s = [](Valeur const &v) { return std::get<UniChaine>(v); };
    struct Cas {
        char const *nom;
        char const *cle;
        // Two values the node can hold, the second written by the writer.
        Valeur premiere, seconde;
        // Null when the row has no plain reader to check. The rows for the complements, such as
        // MetsAccesWikipedia, leave it out because their readers also depend on the global switch;
        // GlobalSwitchGovernsEveryComplement covers those.
        L lis;
        // Null when the row checks reading alone, as for the cache settings of the corrector.
        E ecris;
    };
    Valeur const V = true, F = false;
    Cas const cas[] = {
        {"AfficheDecoupageSyll", "reglages.definitions.afficherDecoupageSyll", V, F,
         [](PrefsLing const &p) { return p.AfficheDecoupageSyll(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsAfficheDecoupageSyll(b(v)); }},
        {"DesactiverAudioDico", "dictionnairesDesactiverAudio", V, F,
         [](PrefsLing const &p) { return p.DesactiverAudioDico(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsDesactiverAudioDico(b(v)); }},
        {"DesactiverReformulation", "correcteurDesactiverReformulation", V, F,
         [](PrefsLing const &p) { return p.DesactiverReformulation(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsDesactiverReformulation(b(v)); }},
        {"DesactiverTraductionsDico", "qweb.dictionnairesDesactiverTraductions", V, F,
         [](PrefsLing const &p) { return p.DesactiverTraductionsDico(); }, nullptr},
        {"DicoAlerteDefautInitialisay", "dicoPerso.dicoAlerteDefautCree", V, F,
         [](PrefsLing const &p) { return p.DicoAlerteDefautInitialisay(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsDicoAlerteDefautInitialisay(b(v)); }},
        {"DicoPersoDefautInitialisay", "dicoPerso.dicoPersoDefautCree", V, F,
         [](PrefsLing const &p) { return p.DicoPersoDefautInitialisay(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsDicoPersoDefautInitialisay(b(v)); }},
        {"AfficheDefsDesLocutions", "reglages.locutions.afficheDefinitions", V, F,
         [](PrefsLing const &p) { return p.DonneAfficheDefsDesLocutions(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsAfficheDefsDesLocutions(b(v)); }},
        {"AfficheExemplesSupplementaires", "preferences.definitions.exemplesSupplementaires", V, F,
         [](PrefsLing const &p) { return p.DonneAfficheExemplesSupplementaires(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsAfficheExemplesSupplementaires(b(v)); }},
        {"AffichePhonetiqueConj", "bibliotheque.conjPhonetique", V, F,
         [](PrefsLing const &p) { return p.DonneAffichePhonetiqueConj(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsAffichePhonetiqueConj(b(v)); }},
        {"AffichePhonetiqueDefs", "reglages.definitions.affichagePhonetique", V, F,
         [](PrefsLing const &p) { return p.DonneAffichePhonetiqueDefs(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsAffichePhonetiqueDefs(b(v)); }},
        {"AfficheTraductionsCooc", "reglages.traduction.affichageCooc", V, F,
         [](PrefsLing const &p) { return p.DonneAfficheTraductionsCooc(); }, nullptr},
        {"AfficheTraductionsDefs", "reglages.traduction.affichageDefs", V, F,
         [](PrefsLing const &p) { return p.DonneAfficheTraductionsDefs(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsAfficheTraductionsDefs(b(v)); }},
        {"AlphabetPhonetique", "reglages.phonetique.alphabet", 2, 1,
         [](PrefsLing const &p) { return static_cast<int>(p.DonneAlphabetPhonetique()); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsAlphabetPhonetique(static_cast<typAlphabetPhonetique>(i(v))); }},
        {"ChaineDicoPerso", "dicoPerso.chaineDicoPerso", U("a"), U("b"),
         [](PrefsLing const &p) { return p.DonneChaineDicoPersoSerialisay(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsChaineDicoPersoSerialisay(s(v)); }},
        {"ChaineDicoAlerte", "dicoPerso.chaineDicoAlerte", U("a"), U("b"),
         [](PrefsLing const &p) { return p.DonneChaineDicoAlerteSerialisay(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsChaineDicoAlerteSerialisay(s(v)); }},
        {"ChaineDicoPersoOrganisation", "dicoPerso.chaineDicoPersoOrganisation", U("a"), U("b"),
         [](PrefsLing const &p) { return p.DonneChaineDicoPersoOrganisationSerialisay(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsChaineDicoPersoOrganisationSerialisay(s(v)); }},
        {"ChaineDicoAlerteOrganisation", "dicoPerso.chaineDicoAlerteOrganisation", U("a"), U("b"),
         [](PrefsLing const &p) { return p.DonneChaineDicoAlerteOrganisationSerialisay(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsChaineDicoAlerteOrganisationSerialisay(s(v)); }},
        {"ChaineDicoPersoACharger", "dicoPerso.chaineDicoPersoACharger", U("a"), U("b"),
         [](PrefsLing const &p) { return p.DonneChaineDicoPersoAChargerSerialisay(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsChaineDicoPersoAChargerSerialisay(s(v)); }},
        {"ChaineDicoAlerteACharger", "dicoPerso.chaineDicoAlerteACharger", U("a"), U("b"),
         [](PrefsLing const &p) { return p.DonneChaineDicoAlerteAChargerSerialisay(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsChaineDicoAlerteAChargerSerialisay(s(v)); }},
        {"CheminAlertesMasquees", "alertesMasquees.cheminAlertesMasquees", U("/a/m.amq"), U("/b/m.amq"),
         [](PrefsLing const &p) { return UniChaine(p.DonneCheminAlertesMasquees()); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsCheminAlertesMasquees(UniChemin(s(v))); }},
        {"CheminDossierEtatCorr", "preferences.correcteur.caches.cheminDossier", U("/c"), U("/d"),
         [](PrefsLing const &p) { return UniChaine(p.DonneCheminDossierEtatCorr()); }, nullptr},
        {"ConserverDonneesEtatCorr", "preferences.correcteur.caches.conserverDonneesDeCorrection", V, F,
         [](PrefsLing const &p) { return p.DonneConserverDonneesEtatCorr(); }, nullptr},
        {"ConserverEtatCorrDocAnonyme", "preferences.correcteur.caches.docNonEnregistres", V, F,
         [](PrefsLing const &p) { return p.DonneConserverEtatCorrDocAnonyme(); }, nullptr},
        {"DureeDocAnonymeEtatCorr", "preferences.correcteur.caches.dureeMaxDocNonEnregistres", 7, 8,
         [](PrefsLing const &p) { return p.DonneDureeDocAnonymeEtatCorr(); }, nullptr},
        {"IntervalleEnregEtatCorr", "preferences.correcteur.caches.intervalleEnregistrement", 7, 8,
         [](PrefsLing const &p) { return p.DonneIntervalleEnregEtatCorr(); }, nullptr},
        {"LimiteEspaceEtatCorr", "preferences.correcteur.caches.limiteTaille", 7, 8,
         [](PrefsLing const &p) { return p.DonneLimiteEspaceEtatCorr(); }, nullptr},
        {"LimiteNbFichiersEtatCorr", "preferences.correcteur.caches.limiteNbFichiers", 7, 8,
         [](PrefsLing const &p) { return p.DonneLimiteNbFichiersEtatCorr(); }, nullptr},
        {"NiveauFiltrage", "dictionnairesFiltrerContenuAdulte", V, F,
         [](PrefsLing const &p) { return p.DonneNiveauFiltrage() == 1; },
         [&](PrefsLing &p, Valeur const &v) { p.MetsNiveauFiltrage(static_cast<typNiveauFiltrage>(b(v) ? 1 : 0)); }},
        {"ReformulerAutoRuptures", "preferences.interfaceCorrecteur.ReformulationAutoRuptures", V, F,
         [](PrefsLing const &p) { return p.DonneReformulerAutoRuptures(); }, nullptr},
        {"SujetConjugEstMasculin", "reglages.conjug.sujetMasculin", V, F,
         [](PrefsLing const &p) { return p.DonneSujetConjugEstMasculin(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsSujetConjugEstMasculin(b(v)); }},
        {"FiltreContenuWikipedia", "wikipediaFiltrerContenuAdulte", V, F,
         [](PrefsLing const &p) { return p.FiltreContenuWikipedia(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsFiltrerContenuAdulteWikipedia(b(v)); }},
        {"MoteurCartes", "complementsRecherche.moteurCartes", 1, 2,
         [](PrefsLing const &p) { return static_cast<int>(p.MoteurCartes()); }, nullptr},
        {"MoteurRechercheExterne", "complementsRecherche.moteurRecherche", 3, 4,
         [](PrefsLing const &p) { return static_cast<int>(p.MoteurRechercheExterne()); },
         [&](PrefsLing &p, Valeur const &v) {
             // The table holds enumerations as plain integers, so the writer casts on the way in
             // and the reader casts back on the way out: 3 and 4 must reach the node unchanged.
             p.MetsMoteurRechercheExterne(static_cast<ReglagesLing::eMoteurRechercheExterne>(i(v)));
         }},
        {"ReglRapideAlertes", "reglages.reglRapides.alertes", V, F,
         [](PrefsLing const &p) { return p.ReglRapideAlertes(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsReglRapideAlertes(b(v)); }},
        {"RetourDeChariotEstFinDePara", "reglages.general.retourDeChariotEstFinDeParagraphe", V, F,
         [](PrefsLing const &p) { return p.RetourDeChariotEstFinDePara(); }, nullptr},
        {"SurlignePrepositions", "preferences.definitions.surlignerPrepositions", V, F,
         [](PrefsLing const &p) { return p.SurlignePrepositions(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsSurlignePrepositions(b(v)); }},
        {"AccesComplementGlobal", "complementsRecherche.reglageGlobal", V, F,
         [](PrefsLing const &p) { return p.AccesComplementGlobal(); },
         [&](PrefsLing &p, Valeur const &v) { p.MetsAccesComplementGlobal(b(v)); }},
        {"MetsAccesMoteurCartes", "complementsRecherche.accesMoteurCartes", V, F, nullptr,
         [&](PrefsLing &p, Valeur const &v) { p.MetsAccesMoteurCartes(b(v)); }},
        {"MetsAccesRechercheWeb", "complementsRecherche.accesRechercheWeb", V, F, nullptr,
         [&](PrefsLing &p, Valeur const &v) { p.MetsAccesRechercheWeb(b(v)); }},
        {"MetsAccesWikipedia", "complementsRecherche.wikipediaAccesPermis", V, F, nullptr,
         [&](PrefsLing &p, Valeur const &v) { p.MetsAccesWikipedia(b(v)); }},
        {"MetsMoteurAcademieMedecine", "complementsRecherche.moteurAcademieMedecine", V, F, nullptr,
         [&](PrefsLing &p, Valeur const &v) { p.MetsMoteurAcademieMedecine(b(v)); }},
        {"MetsMoteurAcademiePharmacie", "complementsRecherche.moteurAcademiePharmacie", V, F, nullptr,
         [&](PrefsLing &p, Valeur const &v) { p.MetsMoteurAcademiePharmacie(b(v)); }},
        {"MetsMoteurGDT", "complementsRecherche.moteurGDT", V, F, nullptr,
         [&](PrefsLing &p, Valeur const &v) { p.MetsMoteurGDT(b(v)); }},
        {"MetsMoteurGoogleNgrams", "complementsRecherche.moteurGoogleNgrams", V, F, nullptr,
         [&](PrefsLing &p, Valeur const &v) { p.MetsMoteurGoogleNgrams(b(v)); }},
        {"MetsMoteurGoogleTrends", "complementsRecherche.moteurGoogleTrends", V, F, nullptr,
         [&](PrefsLing &p, Valeur const &v) { p.MetsMoteurGoogleTrends(b(v)); }},
        {"MetsMoteurTermium", "complementsRecherche.moteurTermium", V, F, nullptr,
         [&](PrefsLing &p, Valeur const &v) { p.MetsMoteurTermium(b(v)); }},
        {"MetsMoteurUNTerm", "complementsRecherche.moteurUNTerm", V, F, nullptr,
         [&](PrefsLing &p, Valeur const &v) { p.MetsMoteurUNTerm(b(v)); }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new catalogue for each row keeps the values written by one row out of the next, so a
        // failure points to its own key.
        Monde m;
        Reglage *noeud = m.Cle(c.cle);
        ASSERT_NE(noeud, nullptr);
        if (c.lis) {
            // Both values, so that a reader of another node or a constant fails.
            for (Valeur const &v : {c.premiere, c.seconde}) {
                // Written straight to the node, without the writer, so that a mistake in the
                // writer cannot hide one in the reader.
                MetsNoeud(noeud, v);
                EXPECT_EQ(c.lis(m.prefs), v) << Texte(v);
            }
        }
        if (c.ecris) {
            // Where the row has a reader, the node holds the second value by now, so writing the
            // first and then the second makes two real changes. A writer that does nothing, or
            // stores a constant, fails on at least one of them.
            for (Valeur const &v : {c.premiere, c.seconde}) {
                c.ecris(m.prefs, v);
                EXPECT_EQ(LisNoeud(noeud, v), v) << Texte(v);
            }
        }
    }
}

// Walks the engine's own table of settings and checks that each key exists in the real catalogue
// and can be read as the kind the table gives it. A key renamed in the catalogue but not in the
// table shows up here.
TEST(PrefsLingAccesseurs, TableNamesSettingsOfTheCatalogue)
{
    Monde m;
    for (PrefsLing::ReglagePref const &r : PrefsLing::TableReglagesPrefs()) {
        SCOPED_TRACE(r.cle);
        Reglage *noeud = m.Cle(r.cle);
        ASSERT_NE(noeud, nullptr);
        // There is no default branch, so a kind added to eGenrePref needs its own case; without
        // one its rows would pass with only their key checked.
        switch (r.genre) {
        case PrefsLing::eGenrePref::Booleen: EXPECT_NO_THROW(noeud->ValeurBooleen()); break;
        case PrefsLing::eGenrePref::Entier: EXPECT_NO_THROW(noeud->ValeurEntier()); break;
        case PrefsLing::eGenrePref::Chaine: EXPECT_NO_THROW(noeud->ValeurChaine()); break;
        case PrefsLing::eGenrePref::ListeChaines: EXPECT_NO_THROW(noeud->ValeurListeDeChaines()); break;
        }
    }
}

TEST(PrefsLingAccesseurs, ComplementsUtilisateurIsACopy)
{
    Monde m;
    m.Cle("complementsRecherche.complementsUtilisateur")->MetsValeur(std::vector<UniChaine>{U("a"), U("b")});
    nbk::ListeT<UniChaine> liste = m.prefs.ComplementsUtilisateur();
    ASSERT_EQ(liste.Taille(), 2u);
    // This changes the local list only: it now holds three strings, while a second call to the
    // accessor must still give the two stored in the catalogue.
    liste.Ajoute(U("c"));
    EXPECT_EQ(m.prefs.ComplementsUtilisateur().Taille(), 2u);
}

TEST(PrefsLingAccesseurs, CatalogueWithoutTheSettingAnswersNeutrally)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    // The fixture's own catalogue is empty.
    PrefsLing prefs(contexte);
    // With no node to read, a reader answers with the empty value of its type: false, 0 or an
    // empty string. A writer has nowhere to store and must return quietly, and synchronising must
    // cope with the missing strings as well.
    EXPECT_FALSE(prefs.DesactiverAudioDico());
    EXPECT_EQ(prefs.DonneDureeDocAnonymeEtatCorr(), 0);
    EXPECT_TRUE(prefs.DonneChaineDicoPersoSerialisay().EstVide());
    EXPECT_NO_THROW(prefs.MetsDesactiverAudioDico(true));
    EXPECT_NO_THROW(prefs.SynchroniserPreferencesDicosPersoReseau());
}

// A complement is available only when the global switch and its own setting are both on. The ten
// rows each run through the four combinations, so both a reader that ignores the switch and one
// that looks at nothing else are caught.
TEST(PrefsLingComplements, GlobalSwitchGovernsEveryComplement)
{
    struct Cas {
        char const *nom;
        char const *cle;
        std::function<bool(PrefsLing const &)> lis;
    };
    Cas const cas[] = {
        {"AccesWikipedia", "complementsRecherche.wikipediaAccesPermis",
         [](PrefsLing const &p) { return p.AccesWikipedia(); }},
        {"AccesMoteurCartes", "complementsRecherche.accesMoteurCartes",
         [](PrefsLing const &p) { return p.AccesMoteurCartes(); }},
        {"AccesRechercheWeb", "complementsRecherche.accesRechercheWeb",
         [](PrefsLing const &p) { return p.AccesRechercheWeb(); }},
        {"MoteurTermium", "complementsRecherche.moteurTermium", [](PrefsLing const &p) { return p.MoteurTermium(); }},
        {"MoteurGoogleNgrams", "complementsRecherche.moteurGoogleNgrams",
         [](PrefsLing const &p) { return p.MoteurGoogleNgrams(); }},
        {"MoteurGoogleTrends", "complementsRecherche.moteurGoogleTrends",
         [](PrefsLing const &p) { return p.MoteurGoogleTrends(); }},
        {"MoteurUNTerm", "complementsRecherche.moteurUNTerm", [](PrefsLing const &p) { return p.MoteurUNTerm(); }},
        {"MoteurAcademieMedecine", "complementsRecherche.moteurAcademieMedecine",
         [](PrefsLing const &p) { return p.MoteurAcademieMedecine(); }},
        {"MoteurAcademiePharmacie", "complementsRecherche.moteurAcademiePharmacie",
         [](PrefsLing const &p) { return p.MoteurAcademiePharmacie(); }},
        // A locked global switch must not be bypassed through this complement.
        {"MoteurGDT", "complementsRecherche.moteurGDT", [](PrefsLing const &p) { return p.MoteurGDT(); }},
    };
    for (Cas const &c : cas)
        for (bool global : {false, true})
            for (bool propre : {false, true}) {
                SCOPED_TRACE(std::string(c.nom) + (global ? " global on" : " global off") +
                             (propre ? ", own on" : ", own off"));
                Monde m;
                m.Cle("complementsRecherche.reglageGlobal")->MetsValeur(global);
                m.Cle(c.cle)->MetsValeur(propre);
                // For example, with the switch on and the complement's own setting off the answer
                // is false, and it is false again the other way round; only on with on gives true.
                EXPECT_EQ(c.lis(m.prefs), global && propre);
                // The global switch is read as it stands: a complement that is off must not make
                // it look off.
                EXPECT_EQ(m.prefs.AccesComplementGlobal(), global);
            }
}

TEST(PrefsLingComplements, MapInDefinitionsNeedsItsFlagTheSwitchAndTheMapComplement)
{
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i give the three conditions, so the loop covers all eight
        // combinations. For i = 3 the flag and the switch are on but the map complement is off,
        // giving false; only i = 7 gives true.
        bool const drapeau = i & 1, global = i & 2, cartes = i & 4;
        SCOPED_TRACE(i);
        Monde m;
        // The flag is a value of the preferences object itself, whereas the two other conditions
        // are catalogue settings, hence the two ways of setting them.
        m.prefs.MetsAfficheCarteDansDefinitions(drapeau);
        m.Cle("complementsRecherche.reglageGlobal")->MetsValeur(global);
        m.Cle("complementsRecherche.accesMoteurCartes")->MetsValeur(cartes);
        EXPECT_EQ(m.prefs.AfficheCarteDansDefinitions(), drapeau && global && cartes);
    }
}

// A switch must read the current setting, store its opposite and return what it stored. The return
// value and the node are checked separately, because returning the right answer without storing it
// would leave the next reader with the old value.
TEST(PrefsLingBascules, SwitchesNegateTheirSettingAndAnswerTheNewValue)
{
    struct Cas {
        char const *nom;
        char const *cle;
        std::function<bool(PrefsLing &)> bascule;
    };
    Cas const cas[] = {
        {"DefsDesLocutions", "reglages.locutions.afficheDefinitions",
         [](PrefsLing &p) { return p.BasculerAfficheDefsDesLocutions(); }},
        {"TraductionsDefs", "reglages.traduction.affichageDefs",
         [](PrefsLing &p) { return p.BasculerAfficheTraductionsDefs(); }},
        {"TraductionsCooc", "reglages.traduction.affichageCooc",
         [](PrefsLing &p) { return p.BasculerAfficheTraductionsCooc(); }},
        {"PhonetiqueDefs", "reglages.definitions.affichagePhonetique",
         [](PrefsLing &p) { return p.BasculerAffichePhonetiqueDefs(); }},
        {"PhonetiqueConj", "bibliotheque.conjPhonetique",
         [](PrefsLing &p) { return p.BasculerAffichePhonetiqueConj(); }},
        {"ExemplesSupplementaires", "preferences.definitions.exemplesSupplementaires",
         [](PrefsLing &p) { return p.BasculeAfficheExemplesSupplementaires(); }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Monde m;
        Reglage *noeud = m.Cle(c.cle);
        // Starting from both values tells a real negation from a function that merely sets the
        // setting to true or false.
        for (bool depart : {false, true}) {
            noeud->MetsValeur(depart);
            EXPECT_EQ(c.bascule(m.prefs), !depart);
            EXPECT_EQ(noeud->ValeurBooleen(), !depart);
        }
    }
}

TEST(PrefsLingBascules, PhoneticAlphabetAndVisualModule)
{
    struct Cas {
        int depart, attendu;
    };
    // The switch goes from 2 to 1, and from the other values tried to 2. The rows starting at 0
    // and 5 fix what happens to a stored value that is neither 1 nor 2: it ends on 2, so a further
    // switch would alternate normally.
    for (Cas const c : {Cas{1, 2}, Cas{2, 1}, Cas{0, 2}, Cas{5, 2}}) {
        Monde m;
        m.Cle("reglages.phonetique.alphabet")->MetsValeur(c.depart);
        EXPECT_EQ(static_cast<int>(m.prefs.BasculerAlphabetPhonetique()), c.attendu) << c.depart;
        EXPECT_EQ(m.Cle("reglages.phonetique.alphabet")->ValeurEntier(), c.attendu) << c.depart;
    }
    // The visual module's switch is a value of the preferences object with no catalogue key in
    // this test, so it is checked through its reader: off at first, on after one call, off again
    // after the second.
    Monde m;
    EXPECT_FALSE(m.prefs.DesactiveModuleVisuelQuorvel());
    m.prefs.BasculerMVA();
    EXPECT_TRUE(m.prefs.DesactiveModuleVisuelQuorvel());
    m.prefs.BasculerMVA();
    EXPECT_FALSE(m.prefs.DesactiveModuleVisuelQuorvel());
}

// The engine's default links answer from the context's own private preferences.
TEST(PrefsLingLiens, DefaultEngineLinksReadTheContextsPreferences)
{
    // The links are shared by the whole process, so the defaults are installed first; otherwise
    // the result would depend on what an earlier test had left there.
    libparlance::MetsLiensEntree(libparlance::LiensEntreeParDefaut());
    libparlance::LiensEntree const &liens = libparlance::DonneLiensEntree();
    NiceMock<fixture::ContextePersoFake> contexte;
    bool francais = false;
    bool anglais = false;
    // The lambda captures the two flags by reference, so changing them below changes the mock's
    // later answers without setting it again. The flags must therefore live as long as the calls
    // that read them.
    ON_CALL(contexte.prefs, LangueEstActive(_)).WillByDefault([&](eLangue l) {
        return l == eLangue::Francais ? francais : l == eLangue::Anglais && anglais;
    });
    EXPECT_FALSE(liens.estMultilingue(contexte));
    francais = true;
    // French alone is not enough: the answer turns true only once both French and English are
    // active.
    EXPECT_FALSE(liens.estMultilingue(contexte));
    anglais = true;
    EXPECT_TRUE(liens.estMultilingue(contexte));

    contexte.prefs.MetsCheminModuleVisuel(UniChaine(u"/opt/visuel"));
    EXPECT_EQ(liens.cheminModuleVisuel(contexte), UniChaine(u"/opt/visuel"));
    // The starting state is read and not assumed, and the link is compared with it before and
    // after the switch. A link that kept an old answer would fail the second comparison.
    bool const desactive = contexte.prefs.DesactiveModuleVisuelQuorvel();
    EXPECT_EQ(liens.moduleVisuelDesactive(contexte), desactive);
    contexte.prefs.BasculerMVA();
    EXPECT_EQ(liens.moduleVisuelDesactive(contexte), !desactive);
    EXPECT_FALSE(liens.donneesVisuel) << "no module provides the visual data yet";
}

TEST(PrefsLingLangues, ActiveLanguagesAndTheEmailCheck)
{
    Monde m;
    EXPECT_EQ(m.prefs.LanguesActives(), 0u);
    EXPECT_FALSE(m.prefs.DonneEstMultilingue());
    // Languages are bits of a mask, and this call adds to the mask without replacing it: 2 makes
    // French active, and adding 4 later gives 6, which counts as multilingual.
    m.prefs.AjouteLanguesActives(2);
    EXPECT_TRUE(m.prefs.LangueEstActive(eLangue::Francais));
    EXPECT_FALSE(m.prefs.LangueEstActive(eLangue::Anglais));
    EXPECT_FALSE(m.prefs.DonneEstMultilingue());
    m.prefs.AjouteLanguesActives(4);
    EXPECT_TRUE(m.prefs.DonneEstMultilingue());
    EXPECT_EQ(m.prefs.LanguesActives(), 6u);

    // Reading the e-mail setting: a stored 0 stands for both languages and is answered as the mask
    // 6, while 2 and 4 are answered as they are.
    struct Lu {
        int stocke;
        uint32_t reponse;
    };
    for (Lu const c : {Lu{0, 6}, Lu{2, 2}, Lu{4, 4}}) {
        m.Cle("vigimel.languesTraitees")->MetsValeur(c.stocke);
        EXPECT_EQ(m.prefs.LanguesActivesVigimel(), c.reponse) << c.stocke;
    }
    // The opposite direction must agree with the reading above: the mask 6 is stored as 0, and a
    // single language is stored as its own bit. If only one side were changed, a saved choice of
    // both languages would be read back differently.
    struct Ecrit {
        uint32_t masque;
        int stocke;
    };
    for (Ecrit const c : {Ecrit{6, 0}, Ecrit{2, 2}, Ecrit{4, 4}}) {
        m.prefs.MetsLanguesActivesVigimel(c.masque);
        EXPECT_EQ(m.Cle("vigimel.languesTraitees")->ValeurEntier(), c.stocke) << c.masque;
    }
}

TEST(PrefsLingPlateforme, RecommendedPreferencesByPlatform)
{
    struct Cas {
        int plateforme;
        bool patrimoines, rapide;
    };
    // Each starts from the opposite of the platform-1 values.
    for (Cas const c : {Cas{1, true, false}, Cas{2, false, true}, Cas{4, false, true}, Cas{5, false, true},
                        Cas{0, false, true}}) {
        Monde m;
        // The two values start as false and true, the reverse of what platform 1 must give. Only
        // platform 1 therefore has to change them; for 2, 4, 5 and 0 the expected result equals
        // the starting pair.
        m.prefs.MetsAffichePatrimoinesMondiaux(false);
        m.prefs.MetsModeRechercheRapideMobile(true);
        m.prefs.MetsPrefsConseillees(static_cast<typPlateforme>(c.plateforme));
        EXPECT_EQ(m.prefs.DonnePlateforme(), c.plateforme);
        EXPECT_EQ(m.prefs.AffichePatrimoinesMondiaux(), c.patrimoines) << c.plateforme;
        EXPECT_EQ(m.prefs.ModeRechercheRapideMobile(), c.rapide) << c.plateforme;
    }
    Monde m;
    // The loop above starts with quick search on, so it cannot tell whether the iPhone value turns
    // it on or leaves it alone. Starting from off settles it: the recommended preferences do set
    // it.
    m.prefs.MetsModeRechercheRapideMobile(false);
    m.prefs.MetsPrefsConseillees(typPlateformeIPhone);
    EXPECT_TRUE(m.prefs.ModeRechercheRapideMobile());
}

// The visual dictionary's shared data, answering as told.
class DonneesVisuel : public visuel::DonneesVisuelFormatQuorvel {
public:
    explicit DonneesVisuel(bool utilisable) : utilisable(utilisable) {}
    std::shared_ptr<UniChaine> DonneNomTheme(uint32_t) const override { return nullptr; }
    uint32_t DonneNoThemeParent(uint32_t) const override { return 0; }
    // The preferences passed in are ignored and the value given at construction is returned, which
    // lets a test choose acceptance or refusal without preparing any.
    bool UtilisableAvecPrefs(PrefsLingPub const &) const override { return utilisable; }
    bool utilisable;
};

TEST(PrefsLingPlateforme, VisualThumbnailInDefinitions)
{
    // Both objects are local and the installed links hand out plain pointers to them, so they are
    // declared before the loop and the links are reset before the test ends.
    DonneesVisuel acceptees(true), refusees(false);
    struct Cas {
        char const *nom;
        bool drapeau;
        int plateforme;
        DonneesVisuel *donnees;
        bool attendu;
    };
    // The first row meets every condition and must show the thumbnail. The others each fail one:
    // the flag, one of the two mobile platforms 1 and 2, the presence of the data, or the data's
    // own agreement with the preferences.
    Cas const cas[] = {
        {"desktop with data", true, 4, &acceptees, true},
        {"flag off", false, 4, &acceptees, false},
        {"iPad", true, 1, &acceptees, false},
        {"iPhone", true, 2, &acceptees, false},
        {"no visual data", true, 4, nullptr, false},
        {"data refuses these preferences", true, 5, &refusees, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        libparlance::LiensEntree liens;
        // The pointer is copied into the lambda and does not depend on the row. With no data the
        // hook itself stays empty, so the engine has to test for a missing hook before calling it.
        if (c.donnees != nullptr)
            liens.donneesVisuel = [d = c.donnees] { return d; };
        libparlance::MetsLiensEntree(liens);
        Monde m;
        m.prefs.MetsAfficheVignetteVisuelDansDefinition(c.drapeau);
        m.prefs.MetsPlateforme(static_cast<typPlateforme>(c.plateforme));
        EXPECT_EQ(m.prefs.AfficheVignetteVisuelDansDefinition(), c.attendu);
    }
    // The links outlive this test, and the last hook installed points to a local object. Putting
    // the defaults back keeps a later test from calling it after that object is gone.
    libparlance::MetsLiensEntree(libparlance::LiensEntreeParDefaut());
}

TEST(PrefsLingCycleDeVie, InitialValuesAndInitReglages)
{
    Monde m;
    // PrefsEssai is used because it makes the protected InitReglages callable. The object works on
    // the same context as m.prefs, so the two share one catalogue, while the values checked here
    // belong to p alone.
    PrefsEssai p(m.contexte);
    EXPECT_EQ(&p.DonneContextePerso(), &m.contexte);
    // The addresses are compared to show that the object itself is returned, and not a copy whose
    // later changes would be lost.
    EXPECT_EQ(&p.DonnePrefsPrivees(), &p);
    EXPECT_TRUE(p.DicoPersoPresent());
    EXPECT_TRUE(p.OnPermetAjoutDicoAlerte());
    EXPECT_TRUE(p.OnPermetCreationEtAjoutDeDicoPerso());
    EXPECT_TRUE(p.CorrectionNeuronaleEN());
    EXPECT_EQ(p.ModeleNeuroEN(), 0);
    EXPECT_TRUE(p.AfficheCoordonneesDansDefinitions());
    EXPECT_TRUE(p.AfficheLocutionFautive());
    EXPECT_TRUE(p.AffichePatrimoinesMondiaux());
    EXPECT_FALSE(p.ModeRechercheRapideMobile());
    EXPECT_EQ(p.DonneAffichagePolice(), 1);
    EXPECT_EQ(p.DonnePlateforme(), typPlateformeLinux); // the platform the engine runs on
    EXPECT_FALSE(p.DonnePermetAccesPrononciation());

    // Change what InitReglages gives back and what it keeps.
    p.MetsPermetModuleVisuelQuorvel(true);
    // The module starts out not disabled, so one switch disables it and gives InitReglages
    // something to undo.
    p.BasculerMVA();
    p.MetsPermetAjoutDicoAlerte(false);
    p.MetsPermetAjoutDicoPers(false);
    p.MetsPermetCreationEtAjoutDeDicoAlerte(false);
    p.MetsPermetCreationEtAjoutDeDicoPerso(false);
    // DicoPersoPresent is changed here through the caller's settings: a structure with the flag
    // off is assigned, and the check just before InitReglages confirms that it took effect.
    // Without that check, the true expected afterwards could simply be the initial value.
    AReglages sansDico;
    sansDico.dicoPersoPresent = false;
    p.AssigneReglagesLibQorv(&sansDico);
    p.MetsEstDansWebVigile(false);
    p.MetsAfficheCarteDansDefinitions(false);
    p.MetsAfficheCoordonneesDansDefinitions(false);
    p.MetsAfficheLocutionFautive(false);
    p.MetsAfficheVignetteVisuelDansDefinition(false);
    p.MetsAffichePatrimoinesMondiaux(false);
    p.MetsModeRechercheRapideMobile(true);
    p.MetsAffichagePolice(static_cast<typAffichagePolice>(2));
    p.MetsCacherPrononciation(true);
    // From here to the call of InitReglages come the values it must leave alone: active languages,
    // personal folder, glossary paths, guide font, platform and access to pronunciation.
    p.AjouteLanguesActives(6);
    p.MetsCheminFichPers(U("/perso"));
    p.MetsCheminsGlossaires({UniChemin(U("/g.atq"))});
    p.MetsPoliceGuides(U("Serif"), 14);
    p.MetsPlateforme(typPlateformeLinux);
    p.MetsPermetAccesPrononciation(true);
    EXPECT_FALSE(p.DicoPersoPresent());

    // Resets the display and permission values changed above to those of a new object, such as 1
    // for the font display in place of 2. What the second group holds must survive, so a field
    // added to the class has to be placed knowingly on one side or the other.
    p.InitReglages();
    EXPECT_FALSE(p.PermetModuleVisuelQuorvel());
    EXPECT_FALSE(p.DesactiveModuleVisuelQuorvel());
    EXPECT_TRUE(p.OnPermetAjoutDicoAlerte());
    EXPECT_TRUE(p.OnPermetAjoutDicoPers());
    EXPECT_TRUE(p.OnPermetCreationEtAjoutDeDicoAlerte());
    EXPECT_TRUE(p.OnPermetCreationEtAjoutDeDicoPerso());
    EXPECT_TRUE(p.DicoPersoPresent());
    EXPECT_TRUE(p.AfficheCoordonneesDansDefinitions());
    EXPECT_TRUE(p.AfficheLocutionFautive());
    EXPECT_TRUE(p.AffichePatrimoinesMondiaux());
    EXPECT_FALSE(p.ModeRechercheRapideMobile());
    EXPECT_EQ(p.DonneAffichagePolice(), 1);
    EXPECT_FALSE(p.DonneCacherPrononciation());
    // Kept.
    EXPECT_EQ(p.LanguesActives(), 6u);
    EXPECT_EQ(p.CheminFichPers(), U("/perso"));
    EXPECT_EQ(p.DonneCheminsGlossaires().size(), 1u);
    EXPECT_EQ(p.DonnePoliceGuides(), (typPoliceAffichage{U("Serif"), 14}));
    EXPECT_EQ(p.DonnePlateforme(), typPlateformeLinux);
    EXPECT_TRUE(p.DonnePermetAccesPrononciation());
}

TEST(PrefsLingCycleDeVie, CloneSharesTheCatalogueButNotItsOwnValues)
{
    Monde m;
    m.prefs.MetsPoliceDictionnaires(U("Sans"), 12);
    m.prefs.MetsPermetAjoutDicoPers(false);
    InfoDicoReseau reseau;
    reseau.chemin = UniChemin(U("/reseau/a.atq"));
    m.prefs.MetsDicosPersoReseau({reseau});
    // Clone returns a plain pointer that the caller owns, so it goes straight into a unique_ptr.
    std::unique_ptr<PrefsLing> copie(m.prefs.Clone());
    // The copy refers to the very same catalogue object, not to an equal one. That is what makes a
    // catalogue setting written through one object visible through the other.
    EXPECT_EQ(&copie->DonneReglagesLing(), m.catalogue.get());
    EXPECT_EQ(copie->DonnePoliceDictionnaires(), (typPoliceAffichage{U("Sans"), 12}));

    // Catalogue writes are seen at once both ways.
    copie->MetsSujetConjugEstMasculin(true);
    EXPECT_TRUE(m.prefs.DonneSujetConjugEstMasculin());
    m.prefs.MetsChaineDicoPersoSerialisay(U("x;"));
    EXPECT_EQ(copie->DonneChaineDicoPersoSerialisay(), U("x;"));

    // Own values are independent.
    copie->MetsPoliceDictionnaires(U("Mono"), 10);
    copie->MetsPermetAjoutDicoPers(true);
    copie->MetsDicosPersoReseau({});
    EXPECT_EQ(m.prefs.DonnePoliceDictionnaires(), (typPoliceAffichage{U("Sans"), 12}));
    EXPECT_FALSE(m.prefs.OnPermetAjoutDicoPers());
    EXPECT_EQ(m.prefs.DonneDicosPersoReseau().size(), 1u);

    // The lists are handed out as copies.
    std::vector<InfoDicoReseau> liste = m.prefs.DonneDicosPersoReseau();
    // Both the path of the first element and the number of elements are changed in the local list,
    // so a shallow hand-out of either would show. Nothing reaches the preferences until the list
    // is set again, after which they hold two entries.
    liste.front().chemin = UniChemin(U("/ailleurs.atq"));
    liste.push_back(reseau);
    EXPECT_EQ(m.prefs.DonneDicosPersoReseau().front().chemin, UniChemin(U("/reseau/a.atq")));
    m.prefs.MetsDicosPersoReseau(liste);
    EXPECT_EQ(m.prefs.DonneDicosPersoReseau().size(), 2u);
}

TEST(PrefsLingModes, SingleThreadSwitchReachesTheWorkers)
{
    NiceMock<fixture::ServicesExternesFake> services;
    // Declared after the services it points to, so it is destroyed first and the mock is still
    // alive while it is installed.
    fixture::ServicesInstalles installes(&services);
    Monde m;
    ::testing::InSequence ordre;
    // Inside the sequence, the forwarded calls must arrive in the order true, then false, once
    // each. The preferences also keep the value themselves, which the reader checks after each
    // call.
    EXPECT_CALL(services, MetsAnalyseurMonofil(true));
    EXPECT_CALL(services, MetsAnalyseurMonofil(false));
    m.prefs.MetsAnalyseurMonofil(true);
    EXPECT_TRUE(m.prefs.AnalyseurMonofil());
    m.prefs.MetsAnalyseurMonofil(false);
    EXPECT_FALSE(m.prefs.AnalyseurMonofil());
}

TEST(PrefsLingModes, SingleThreadSwitchWithoutServices)
{
    Monde m;
    // With no services installed by the test there is nothing to forward to; the call must still
    // go through and the value must still be kept.
    m.prefs.MetsAnalyseurMonofil(true);
    EXPECT_TRUE(m.prefs.AnalyseurMonofil());
}

// Runs the same scenario on the two stored strings, personal dictionaries and alert-rule lists, in
// three steps: a hook decides which network records are declared, then the real declarations
// decide, and lastly damaged text is given.
TEST(PrefsLingReseau, UndeclaredNetworkRecordsAreDropped)
{
    struct Cas {
        char const *nom;
        std::function<void(PrefsLing &, UniChaine const &)> mets;
        std::function<UniChaine(PrefsLing const &)> lis;
        std::function<void(PrefsLing &)> synchronise;
    };
    Cas const cas[] = {
        {"personal dictionaries", [](PrefsLing &p, UniChaine const &s) { p.MetsChaineDicoPersoSerialisay(s); },
         [](PrefsLing const &p) { return p.DonneChaineDicoPersoSerialisay(); },
         [](PrefsLing &p) { p.SynchroniserPreferencesDicosPersoReseau(); }},
        {"alert-rule lists", [](PrefsLing &p, UniChaine const &s) { p.MetsChaineDicoAlerteSerialisay(s); },
         [](PrefsLing const &p) { return p.DonneChaineDicoAlerteSerialisay(); },
         [](PrefsLing &p) { p.SynchroniserPreferencesDicosAlerteReseau(); }},
    };
    // Only the path, network and active fields are set, and the record is not marked as an
    // alert-rule list. The same three records thus serve both strings.
    auto enregistrement = [](char const *chemin, bool reseau) {
        DicoPrefUtilisateur d;
        d.chemin = UniChemin(U(chemin));
        d.estReseau = reseau;
        d.estActif = true;
        return d.DonneChaineSerialisay();
    };
    UniChaine const premier = enregistrement("/moi/a.atq", false);
    UniChaine const oublie = enregistrement("/reseau/b.atq", true);
    UniChaine const troisieme = enregistrement("/reseau/c.atq", true);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Built by hand instead of through Monde because the preferences have to be a PrefsEssai,
        // whose hook replaces the lookup of declarations.
        NiceMock<fixture::ContextePersoFake> contexte;
        auto catalogue = std::make_unique<ReglagesLing>(contexte);
        ON_CALL(contexte, DonneReglagesLing()).WillByDefault(ReturnRef(*catalogue));
        ON_CALL(Const(contexte), DonneReglagesLing()).WillByDefault(ReturnRef(*catalogue));
        PrefsEssai p(contexte);
        std::vector<UniChemin> demandes;
        // The hook notes each path it is asked about and declares only c.atq. The list of requests
        // then shows that the local record a.atq was kept without a question, and that b and c
        // were each asked about once, in their stored order.
        p.declare = [&](DicoPrefUtilisateur const &d) {
            demandes.push_back(d.chemin);
            return d.chemin == UniChemin(U("/reseau/c.atq"));
        };
        c.mets(p, premier + oublie + troisieme);
        c.synchronise(p);
        // Of the three records only b.atq goes: it is a network record and the hook does not
        // declare it. The first and the third stay in their order.
        EXPECT_EQ(c.lis(p), premier + troisieme);
        // Only the network records are asked about.
        EXPECT_EQ(demandes, (std::vector<UniChemin>{UniChemin(U("/reseau/b.atq")), UniChemin(U("/reseau/c.atq"))}));

        // Nothing dropped: written back in the records' own form. Without the
        // test's hook the deployment's own declarations decide.
        p.declare = nullptr;
        InfoDicoReseau declaration;
        // Only the path is filled in. The declaration goes among the personal dictionaries for
        // both rows, since the records themselves are not marked as alert-rule lists.
        declaration.chemin = UniChemin(U("/reseau/c.atq"));
        contexte.prefs.MetsDicosPersoReseau({declaration});
        // The input holds two empty pieces between the records and a last record without its final
        // character. Synchronising must still read both records and write the string back in
        // regular form, equal to the two joined as they were first made.
        c.mets(p, premier + U(";;") + troisieme.SousChaine(0, troisieme.Longueur() - 1));
        c.synchronise(p);
        EXPECT_EQ(c.lis(p), premier + troisieme);

        // Damaged text: pieces that are no record are dropped, nothing throws.
        c.mets(p, U("&&==;garbage;") + premier.SousChaine(0, premier.Longueur() / 2));
        // Half of a valid record is added after the debris, so the reader meets text that begins
        // well and stops early. The resulting string is left open; only the absence of an
        // exception is required.
        EXPECT_NO_THROW(c.synchronise(p));
    }
}

TEST(PrefsLingModes, WebWatchProfileOnlyWhenEntering)
{
    Monde m;
    // The two node pointers stay usable through the whole test because they belong to the
    // catalogue of m, which the preferences change in place.
    Reglage *phrase = m.Cle("reglages.general.retourDeChariotEstFinDePhrase");
    Reglage *paragraphe = m.Cle("reglages.general.retourDeChariotEstFinDeParagraphe");
    // Both settings start at the opposite of what entering the mode must give, so a change on
    // entry cannot be missed.
    phrase->MetsValeur(true);
    paragraphe->MetsValeur(false);
    // A full copy of the catalogue is kept so that the next check covers every setting and not
    // just the two read here. Clone returns a base pointer to a new object, hence the cast and the
    // unique_ptr that takes ownership.
    std::unique_ptr<ReglagesLing> avant(static_cast<ReglagesLing *>(m.catalogue->Clone()));

    // Leaving (or never entering) the mode changes no setting.
    m.prefs.MetsEstDansWebVigile(false);
    EXPECT_FALSE(m.prefs.EstDansWebVigile());
    EXPECT_TRUE(m.catalogue->Egal(*avant));

    m.prefs.MetsEstDansWebVigile(true);
    EXPECT_TRUE(m.prefs.EstDansWebVigile());
    // Entering the mode makes a line break end a paragraph and no longer a sentence: the first
    // setting goes from true to false and the second from false to true.
    EXPECT_FALSE(phrase->ValeurBooleen());
    EXPECT_TRUE(paragraphe->ValeurBooleen());

    // What the user chose while in the mode stays when leaving it.
    phrase->MetsValeur(true);
    // Leaving does not bring back the values from before entry; it only clears the mode. A value
    // chosen in the meantime, here true for the sentence setting, is therefore kept.
    m.prefs.MetsEstDansWebVigile(false);
    EXPECT_FALSE(m.prefs.EstDansWebVigile());
    EXPECT_TRUE(phrase->ValeurBooleen());
}

TEST(PrefsLingModes, CallerSettingsAndCatalogueOperations)
{
    // The two low bits of i give the four combinations of the two flags, which shows that neither
    // one is copied into the other's place.
    for (int i = 0; i < 4; ++i) {
        bool const dico = i & 1, rapide = i & 2;
        SCOPED_TRACE(i);
        Monde m;
        AReglages reglages;
        reglages.dicoPersoPresent = dico;
        reglages.reglRapideAlertes = rapide;
        // The catalogue starts at the opposite of the caller's flag, so the assignment has to
        // overwrite it. Of the two flags, this one ends up in the catalogue, where
        // ReglRapideAlertes reads it.
        m.Cle("reglages.reglRapides.alertes")->MetsValeur(!rapide);
        m.prefs.AssigneReglagesLibQorv(&reglages);
        EXPECT_EQ(m.prefs.DicoPersoPresent(), dico);
        EXPECT_EQ(m.prefs.ReglRapideAlertes(), rapide);
    }
    Monde m;
    nbk::ListeT<UniChaine> complements;
    complements.Ajoute(U("https://exemple.org/?q=%s"));
    // The list is stored as a whole in the catalogue, and reading it back must give its single
    // entry.
    m.prefs.MetsComplementsUtilisateur(complements);
    ASSERT_EQ(m.prefs.ComplementsUtilisateur().Taille(), 1u);

    // Set to 0 first, so that the 2 read at the end can only come from the JSON text.
    m.Cle("reglages.style.repetitions.empan")->MetsValeur(0);
    // The nesting of the JSON objects follows the parts of the setting's key. The value is written
    // there as the string "2", and the integer setting must still read 2.
    m.prefs.MetsReglagesLingJSON(U(R"({"reglages":{"style":{"repetitions":{"empan":"2"}}}})"));
    EXPECT_EQ(m.Cle("reglages.style.repetitions.empan")->ValeurEntier(), 2);
}

} // namespace
