// Synchronised settings sets and their manager on the real engine: every state
// move of a set, the manager's receptions and deletions, and a round trip of a
// set through a file into a second personal context.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/lexical/DonneesBase64.h"
#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"
#include "LibQuorvel/settings/GestionnaireJeuxDeReglagesSynchro.h"
#include "LibQuorvel/settings/JeuDeReglagesSynchro.h"
#include "LibQuorvel/tests/settings/OutilsReglages.h"
#include "libcorekit/settings/PrefsJson.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/personal/Profil.h"

namespace {

using namespace essaisreglages;
using reglages::GestionnaireJeuxDeReglagesSynchro;
using reglages::JeuDeReglagesSynchro;
using Jeu = JeuDeReglagesSynchro;
using correcteur::async::CorrecteurAsync;

// The literals hold accents and French quotes, so the encoding is stated rather than left to a
// default.
UniChaine U(char const *texte)
{
    return UniChaine(std::string(texte), UniChaine::kCodageUTF8);
}

// The value of a key in a list; none when absent.
std::optional<ValeurReglage> Dans(ValeursReglages const &valeurs, UniChaine const &cle)
{
    // The scan goes to the end of the list, so if a key appears twice the last value is the one
    // returned.
    std::optional<ValeurReglage> trouvee;
    for (auto const &[c, v] : valeurs)
        if (c == cle)
            trouvee = v;
    return trouvee;
}

// The keys are picked from the catalogue by property, not by name, so the tests do not depend on a
// particular setting being there. GoogleTest builds a new fixture for each test, so the choice is
// made again each time.
class JeuxSynchro : public ServiceReglages {
protected:
    // Two synchronised settings of the catalogue (the settings that travel with
    // the account are booleans today) and one that stays on the device.
    void SetUp() override
    {
        ServiceReglages::SetUp();
        Reglage *booleen = Trouve([](Reglage *r) { return r->PeutSynchroniser() && r->DonneType() == kReglageBooleen; });
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an
        // empty key.
        ASSERT_NE(booleen, nullptr);
        // The first setting is ruled out by its address; otherwise the same search would find it
        // again and both keys would be equal.
        Reglage *second = Trouve([booleen](Reglage *r) {
            return r != booleen && r->PeutSynchroniser() && r->DonneType() == kReglageBooleen;
        });
        ASSERT_NE(second, nullptr);
        cleBooleen = booleen->DonneCle(u'.');
        cleSecond = second->DonneCle(u'.');
        Reglage *local = Trouve([](Reglage *r) { return !r->PeutSynchroniser() && r->DonneType() == kReglageBooleen; });
        ASSERT_NE(local, nullptr);
        cleLocale = local->DonneCle(u'.');
    }

    // A set as the account would send it: the Base64 text of a document.
    static UniChaine TexteDuCompte(ValeursReglages const &valeurs, AttributsReglages const &attributs)
    {
        // Goes through the service's own document and encoder, so the text has the form the
        // receiving code reads. If the encoding fails the result is an empty string, and the
        // failure then shows up in the test that reads it.
        PrefsJson document = Service::DonnePrefsJson(valeurs, attributs);
        return Service::DonneChaineBase64PourPrefsJsonAvecTampon(document).value_or(UniChaine());
    }

    // Full dotted keys: two settings that travel with the account, then one that stays on the
    // device.
    UniChaine cleBooleen, cleSecond, cleLocale;
};

// ---- A set ----

TEST_F(JeuxSynchro, ConstructionLocaleEtAttributs)
{
    // courant is what the constructor is given and attributCourant what is read back. They differ
    // in one row: false is passed in, yet the attribute stays absent.
    struct Cas {
        char const *nom;
        std::optional<bool> courant;
        std::optional<UniChaine> heritage;
        std::optional<bool> attributCourant;
    };
    // The last row separates an empty parent from no parent at all: the empty string must come
    // back as an empty string, not as a missing value.
    for (Cas const &c : std::vector<Cas>{{"courant absent", std::nullopt, std::nullopt, std::nullopt},
                                         {"courant faux", false, std::nullopt, std::nullopt},
                                         {"courant vrai", true, U("parent"), true},
                                         {"héritage vide", std::nullopt, UniChaine(), std::nullopt}}) {
        SCOPED_TRACE(c.nom);
        Jeu const jeu(U("id-1"), U("Mon jeu"), c.courant, c.heritage);
        EXPECT_EQ(jeu.DonneId(), U("id-1"));
        EXPECT_EQ(jeu.DonneNom(), U("Mon jeu"));
        EXPECT_EQ(jeu.EstCourantOpt(), c.attributCourant);
        // The plain accessor treats an absent flag as false.
        EXPECT_EQ(jeu.EstCourant(), c.attributCourant.value_or(false));
        EXPECT_EQ(jeu.DonneHeritage(), c.heritage);
        EXPECT_EQ(jeu.DonneChangementContenu(), Jeu::Ajout);
        // The pending changes keep the arguments exactly as given, so a false current flag is
        // recorded here although it was not written among the attributes.
        EXPECT_EQ(jeu.DonneChangementAttributs(), (Jeu::ChangementAttributs{U("Mon jeu"), c.courant, c.heritage}));
        // A set made locally is an addition waiting to be pushed, so it counts as modified even
        // before it holds a value.
        EXPECT_TRUE(jeu.EstModifiay());
        EXPECT_TRUE(jeu.DonneValeursReglagesBrutes().empty());
    }
}

TEST_F(JeuxSynchro, ClesDesAttributsEtNouveauxIdentifiants)
{
    EXPECT_EQ(Jeu::DonneCleAttributPrefsJson(Jeu::kAttributIdentifiant), U("Identifiant"));
    EXPECT_EQ(Jeu::DonneCleAttributPrefsJson(Jeu::kAttributNom), U("Nom"));
    EXPECT_EQ(Jeu::DonneCleAttributPrefsJson(Jeu::kAttributCourant), U("Courant"));
    EXPECT_EQ(Jeu::DonneCleAttributPrefsJson(Jeu::kAttributHeritage), U("Heritage"));
    // A number outside the four attributes above yields an empty key instead of a failure.
    EXPECT_TRUE(Jeu::DonneCleAttributPrefsJson(static_cast<Jeu::eAttributPrefsJson>(4)).EstVide());
    // Random (version 4) identifiers: 8-4-4-4-12 digits, version and variant set.
    std::string const a = to_string(Jeu::DonneNouvelId());
    std::string const b = to_string(Jeu::DonneNouvelId());
    // Fatal, since fixed positions are read next. The 36 characters are 32 digits and 4 dashes.
    // The first dash is at 8, the third group starts at 9 + 4 + 1 = 14 with the version digit, and
    // the fourth at 14 + 4 + 1 = 19 with the variant digit.
    ASSERT_EQ(a.size(), 36u);
    EXPECT_EQ(a[8], '-');
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
    EXPECT_NE(a, b);
}

TEST_F(JeuxSynchro, JeuRecuDuCompteSansRienEnAttente)
{
    // Built from the account's text, the set takes its identifier and attributes from the
    // document. Unlike the constructor that takes them as arguments, this one leaves nothing to
    // push.
    Jeu jeu(trace, TexteDuCompte({{cleBooleen, true}}, {{U("Identifiant"), U("id")}, {U("Nom"), U("Nom")},
                                                         {U("Courant"), true}, {U("Heritage"), U("p")}}));
    EXPECT_EQ(jeu.DonneId(), U("id"));
    EXPECT_TRUE(jeu.EstCourant());
    EXPECT_EQ(jeu.DonneHeritage(), U("p"));
    EXPECT_EQ(jeu.DonneChangementContenu(), Jeu::Aucun);
    EXPECT_FALSE(jeu.EstModifiay());
    // The whole list is compared, so a value added during the reading would fail the test too.
    EXPECT_EQ(jeu.DonneValeursReglagesBrutes(), (ValeursReglages{{cleBooleen, true}}));
    EXPECT_TRUE(Erreurs().empty());
}

TEST_F(JeuxSynchro, MetsAttributsAvecUnNomVide)
{
    Jeu jeu(trace, TexteDuCompte({}, {{U("Identifiant"), U("id-7")}, {U("Nom"), U("Ancien")}}));
    // In this call a missing value leaves the attribute alone, while an empty string is a value
    // like another and replaces the old name.
    jeu.MetsAttributs(trace, UniChaine(), std::nullopt, std::nullopt);
    EXPECT_EQ(Avertissements(),
              std::vector<std::string>{"JeuDeReglagesSynchro::MetsAttributs(): Nom vide reçu pour l'identifiant « id-7 "
                                       "». On l'utilise quand même, mais c'est le signe qu'une erreur a dû survenir "
                                       "en amont."});
    EXPECT_EQ(jeu.DonneNom(), UniChaine());
    // The pending name is present and empty, not absent, so the push will carry the empty name.
    EXPECT_EQ(jeu.DonneChangementAttributs().nom, UniChaine());
    EXPECT_TRUE(jeu.EstModifiay());
    // The current flag is written when false too.
    jeu.MetsAttributs(trace, std::nullopt, false, U("parent"));
    // A false flag set through this method can be read back as false, whereas the same flag given
    // to the constructor of a local set reads as absent.
    EXPECT_EQ(jeu.EstCourantOpt(), false);
    EXPECT_EQ(jeu.DonneHeritage(), U("parent"));
}

TEST_F(JeuxSynchro, SuppressionAjoutEtFinalisation)
{
    Jeu jeu(U("id"), U("Nom"), true, std::nullopt);
    // A deleted set cannot stay the current one: the flag is turned off both in the attributes and
    // in the pending changes, although the set was built as current.
    jeu.MarqueCommeSupprimay();
    EXPECT_EQ(jeu.DonneChangementContenu(), Jeu::Suppression);
    EXPECT_EQ(jeu.EstCourantOpt(), false);
    EXPECT_EQ(jeu.DonneChangementAttributs().courant, false);
    // Marking the set as an addition replaces the pending deletion.
    jeu.MarqueCommeAjout();
    EXPECT_EQ(jeu.DonneChangementContenu(), Jeu::Ajout);
    // Once the push has succeeded both records are cleared, content and attributes, and the set
    // looks like one just received.
    jeu.FinaliseChangementsApresPushReussi();
    EXPECT_EQ(jeu.DonneChangementContenu(), Jeu::Aucun);
    EXPECT_EQ(jeu.DonneChangementAttributs(), Jeu::ChangementAttributs{});
    EXPECT_FALSE(jeu.EstModifiay());
}

TEST_F(JeuxSynchro, ValeursConnuesAppliqueesAuJeu)
{
    Jeu jeu(trace, TexteDuCompte({{cleBooleen, false}}, {{U("Identifiant"), U("id")}}));
    // The unknown key sits between two good ones, which shows that the error does not stop the
    // others from being stored. AppliqueDeltaReglagesQW behaves differently and keeps nothing in
    // such a case.
    jeu.AppliqueValeursReglagesConnus(trace, Contexte(),
                                      {{cleSecond, true}, {U("reglages.inexistant"), 1}, {cleBooleen, true}});
    EXPECT_EQ(Erreurs(), std::vector<std::string>{"La clé de réglage n'a pas été trouvée: \"reglages.inexistant\"."});
    // The set came from the account, so new values make it a modification, not an addition.
    EXPECT_EQ(jeu.DonneChangementContenu(), Jeu::Modification);
    ValeursReglages const brutes = jeu.DonneValeursReglagesBrutes();
    EXPECT_EQ(Dans(brutes, cleSecond), ValeurReglage(true));
    EXPECT_EQ(Dans(brutes, cleBooleen), ValeurReglage(true));
    // Only the settings that travel with the account are stored.
    EXPECT_FALSE(Dans(brutes, cleLocale).has_value());
    // The known values come back typed by the engine.
    ValeursReglages const connues = jeu.DonneValeursReglagesConnus(Contexte());
    EXPECT_EQ(Dans(connues, cleSecond), ValeurReglage(true));
    // Equal sizes mean that no stored key was dropped as unknown when the engine read the values
    // back.
    EXPECT_EQ(connues.size(), brutes.size());
    // A set created locally stays an addition.
    Jeu local(U("id2"), U("Nom"), std::nullopt, std::nullopt);
    // The account does not have this set yet, so turning it into a modification would lose the
    // fact that it must be created.
    local.AppliqueValeursReglagesConnus(trace, Contexte(), {{cleBooleen, true}});
    EXPECT_EQ(local.DonneChangementContenu(), Jeu::Ajout);
}

TEST_F(JeuxSynchro, ValeursConnuesIgnorentLesClesInconnues)
{
    // The document is written directly, without going through a set, because that is how a key the
    // engine does not know can get into it.
    PrefsJson document = Service::DonnePrefsJson(
        {{cleBooleen, true}, {U("reglages.inconnu.du.moteur"), 3},
         {kCleListePaires, std::vector<std::pair<UniChaine, bool>>{{U("«"), true}}}},
        {{U("Identifiant"), U("id")}});
    Jeu jeu(Service::DonneChaineBase64PourPrefsJsonAvecTampon(document).value());
    ValeursReglages const connues = jeu.DonneValeursReglagesConnus(Contexte());
    EXPECT_EQ(Dans(connues, cleBooleen), ValeurReglage(true));
    // The unknown key is left out of the typed values without making the whole reading fail.
    EXPECT_FALSE(Dans(connues, U("reglages.inconnu.du.moteur")).has_value());
    // A list of pairs comes back as pairs.
    std::optional<ValeurReglage> const paires = Dans(connues, kCleListePaires);
    ASSERT_TRUE(paires.has_value());
    // Alternative 4 of the value type is the list of pairs. The check is fatal because std::get
    // throws when another alternative is held.
    ASSERT_EQ(paires->index(), 4u);
    auto const &liste = std::get<4>(*paires);
    // The pair is looked for inside the list rather than the whole list compared, so other pairs
    // beside it do not matter.
    EXPECT_NE(std::find(liste.begin(), liste.end(), std::pair<UniChaine, bool>(U("«"), true)), liste.end());
}

TEST_F(JeuxSynchro, UnDeltaEnPartieRefuseLaisseLeJeuInchange)
{
    Jeu jeu(trace, TexteDuCompte({{cleBooleen, false}, {cleSecond, true}}, {{U("Identifiant"), U("id")}}));
    ValeursReglages const avant = jeu.DonneValeursReglagesBrutes();
    // The encoded text is kept along with the values, since it is what would be sent to the
    // account and must not move either.
    std::optional<UniChaine> const texteAvant = jeu.DonneChaineBase64PourNuvaris();
    // The first key is valid and would change false to true, so finding the old values afterwards
    // shows that the accepted part was discarded with the refused one.
    EXPECT_FALSE(jeu.AppliqueDeltaReglagesQW(trace, Contexte(), {{cleBooleen, true}, {U("reglages.inexistant"), 1}}));
    // Two lines in a fixed order: the key at fault first, then the summary from the set.
    EXPECT_EQ(Erreurs(), (std::vector<std::string>{
                             "La clé de réglage n'a pas été trouvée: \"reglages.inexistant\".",
                             "JeuDeReglagesSynchro::AppliqueDeltaReglagesQW(): L'application d'au moins une partie "
                             "des réglages reçus a échoué. On poursuit l'opération, mais il risque d'y avoir une perte "
                             "de certaines valeurs (voir les détails plus haut)."}));
    // Nothing to push: the account keeps its values.
    EXPECT_EQ(jeu.DonneValeursReglagesBrutes(), avant);
    EXPECT_EQ(jeu.DonneChangementContenu(), Jeu::Aucun);
    EXPECT_FALSE(jeu.EstModifiay());
    EXPECT_EQ(jeu.DonneChaineBase64PourNuvaris(), texteAvant);

    // A delta taken whole.
    JournalGlog::Instance().Vide();
    // The refused delta left the set usable: the same change without the bad key goes through.
    EXPECT_TRUE(jeu.AppliqueDeltaReglagesQW(trace, Contexte(), {{cleBooleen, true}}));
    EXPECT_TRUE(Erreurs().empty());
    EXPECT_EQ(Dans(jeu.DonneValeursReglagesBrutes(), cleBooleen), ValeurReglage(true));
    // A delta changes what it names. This key is not in it and keeps the value received from the
    // account.
    EXPECT_EQ(Dans(jeu.DonneValeursReglagesBrutes(), cleSecond), ValeurReglage(true));
    EXPECT_EQ(jeu.DonneChangementContenu(), Jeu::Modification);
}

TEST_F(JeuxSynchro, DeltaSurUnAjoutQuiADejaDesValeurs)
{
    Jeu jeu(U("id"), U("Nom"), true, std::nullopt);
    // The first delta finds an addition with no values, which is the normal case and logs nothing.
    ASSERT_TRUE(jeu.AppliqueDeltaReglagesQW(trace, Contexte(), {{cleBooleen, true}}));
    EXPECT_TRUE(Erreurs().empty());
    // Counted between the two deltas because the expected message quotes it, and the number
    // depends on how many preferences the first delta stored.
    std::size_t const nombre = jeu.PretePrefsJson().DonnePrefs().size();
    ASSERT_TRUE(jeu.AppliqueDeltaReglagesQW(trace, Contexte(), {{cleSecond, true}}));
    EXPECT_EQ(Erreurs(), std::vector<std::string>{
                             "JeuDeReglagesSynchro::AppliqueDeltaReglagesQW(): Erreur de programmation; on ajoute un "
                             "jeu de réglage, mais on a déjà " +
                             std::to_string(nombre) +
                             " valeurs en mémoire qui viennent d'on ne sait où. On traitera l'opération comme la "
                             "modification d'un jeu existant."});
    // The set is handled like an existing one for its values, so the first delta's value survives,
    // but it is still an addition as far as the account is concerned.
    EXPECT_EQ(jeu.DonneChangementContenu(), Jeu::Ajout);
    EXPECT_EQ(Dans(jeu.DonneValeursReglagesBrutes(), cleBooleen), ValeurReglage(true));
    EXPECT_EQ(Dans(jeu.DonneValeursReglagesBrutes(), cleSecond), ValeurReglage(true));
}

TEST_F(JeuxSynchro, RejeuDesChangementsDUneAutreCopie)
{
    UniChaine const texte = TexteDuCompte({{cleBooleen, false}}, {{U("Identifiant"), U("id")}, {U("Nom"), U("N")}});
    // prepare makes the changes on the other copy, attendu is the state the receiving copy must
    // reach, and valeursRejouees is whether the boolean changed from false to true on it.
    struct Cas {
        char const *nom;
        std::function<void(Jeu &)> prepare;
        Jeu::eChangementContenu attendu;
        bool valeursRejouees;
    };
    // A deletion is replayed without values. An addition is replayed as a modification, because
    // the receiving copy already comes from the account and needs changing, not creating.
    std::vector<Cas> const cas = {
        {"depuis une suppression", [](Jeu &j) { j.MarqueCommeSupprimay(); }, Jeu::Suppression, false},
        {"depuis un ajout",
         [this](Jeu &j) {
             j.MarqueCommeAjout();
             j.AppliqueValeursReglagesConnus(trace, Contexte(), {{cleBooleen, true}});
         },
         Jeu::Modification, true},
        {"depuis un delta",
         [this](Jeu &j) { ASSERT_TRUE(j.AppliqueDeltaReglagesQW(trace, Contexte(), {{cleBooleen, true}})); },
         Jeu::Modification, true},
        {"sans changement", [](Jeu &) {}, Jeu::Aucun, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Both copies start from the same text, so whatever differs on the receiving one at the
        // end was carried over by the replay.
        Jeu autre(texte);
        // The name is changed in all four cases, including the one without a content change, which
        // shows that attributes are replayed independently of the content state.
        autre.MetsAttributs(trace, U("Nouveau nom"), std::nullopt, std::nullopt);
        c.prepare(autre);
        Jeu recu(texte);
        recu.AppliqueMemeChangements(trace, Contexte(), autre);
        EXPECT_EQ(recu.DonneChangementContenu(), c.attendu);
        EXPECT_EQ(recu.DonneNom(), U("Nouveau nom"));
        EXPECT_EQ(recu.DonneChangementAttributs().nom, U("Nouveau nom"));
        // The text holds false and the prepared change sets true, so the boolean read here is
        // exactly whether the values were replayed.
        EXPECT_EQ(Dans(recu.DonneValeursReglagesBrutes(), cleBooleen), ValeurReglage(c.valeursRejouees));
    }
}

TEST_F(JeuxSynchro, CopieDesPreferencesManquantesEtCopiesIndependantes)
{
    Jeu jeu(TexteDuCompte({{cleBooleen, false}}, {{U("Identifiant"), U("id")}}));
    Jeu const autre(TexteDuCompte({{cleBooleen, true}, {cleSecond, true}}, {{U("Identifiant"), U("autre")}}));
    // Fills in what is missing and never overwrites: the first key exists on both sides and stays
    // false, the second exists in the other set alone and is added. The identifier is not taken
    // over.
    jeu.CopiePrefsJsonEnPlus(autre);
    EXPECT_EQ(Dans(jeu.DonneValeursReglagesBrutes(), cleBooleen), ValeurReglage(false));
    EXPECT_EQ(Dans(jeu.DonneValeursReglagesBrutes(), cleSecond), ValeurReglage(true));
    EXPECT_EQ(jeu.DonneId(), U("id"));
    // A copy writes its own buffer: the original's text does not change.
    std::optional<UniChaine> const texte = jeu.DonneChaineBase64PourNuvaris();
    Jeu copie(jeu);
    copie.PretePrefsJson().MetsBooleen(U("reglages.ajout.copie"), true);
    // The encoding of the copy has to run before the original is encoded again, since writing the
    // text is the moment a shared buffer would be damaged.
    ASSERT_TRUE(copie.DonneChaineBase64PourNuvaris().has_value());
    EXPECT_EQ(jeu.DonneChaineBase64PourNuvaris(), texte);
}

TEST_F(JeuxSynchro, DeltaDuJeuAvecLesValeursNonSynchronisees)
{
    Jeu jeu(TexteDuCompte({{cleBooleen, true}}, {{U("Identifiant"), U("id")}}));
    ValeursReglages const nonSynchro = {{cleLocale, true}};
    // The same set is asked twice, with and without the local values, so the difference between
    // the two answers comes from that argument alone.
    std::optional<ValeursReglages> const delta = jeu.DonneDeltaReglagesQW(trace, Contexte(), &nonSynchro);
    ASSERT_TRUE(delta.has_value());
    std::optional<ValeursReglages> const seul = jeu.DonneDeltaReglagesQW(trace, Contexte(), nullptr);
    ASSERT_TRUE(seul.has_value());
    // The combined delta carries the local value when it differs from the advised ones.
    Service::AppliqueReglagesLinguistiques(Contexte());
    // A delta lists differences. If the advised value is already true, the local key has no reason
    // to appear and the two checks would prove nothing.
    if (Valeur(cleLocale) != ValeurReglage(true)) {
        EXPECT_EQ(Dans(*delta, cleLocale), ValeurReglage(true));
        EXPECT_FALSE(Dans(*seul, cleLocale).has_value());
    }
    EXPECT_TRUE(Erreurs().empty());
}

// ---- The manager ----

TEST_F(JeuxSynchro, ReceptionDeValeursPourUnJeuInconnu)
{
    GestionnaireJeuxDeReglagesSynchro gestionnaire;
    // The pair returned holds the set and whether it was created by this call. No name at all is
    // accepted here, with its own warning; the next call passes an empty name and gets a different
    // one.
    auto const [sansNom, ajoute] = gestionnaire.AjouteOuModifieJeuAvecValeursReglages(
        trace, Contexte(), {{cleBooleen, true}}, U("id-b"), std::nullopt, std::nullopt, std::nullopt, nullptr);
    ASSERT_NE(sansNom, nullptr);
    EXPECT_TRUE(ajoute);
    EXPECT_EQ(sansNom->DonneNom(), UniChaine());
    EXPECT_EQ(sansNom->DonneChangementContenu(), Jeu::Ajout);
    EXPECT_EQ(Dans(sansNom->DonneValeursReglagesBrutes(), cleBooleen), ValeurReglage(true));
    EXPECT_EQ(Avertissements(),
              std::vector<std::string>{"GestionnaireJeuxDeReglagesSynchro::AjouteOuModifieJeuAvecValeursReglages(): "
                                       "les données reçues d'Quorvel Web ne contiennent pas de nom à afficher pour le "
                                       "nouveau jeu de réglages avec l'identifiant « id-b ». On utilise une chaine "
                                       "vide pour ne pas échouer."});
    JournalGlog::Instance().Vide();
    // Added after id-b but sorted before it, which makes the order check further down meaningful.
    auto const [nomVide, ajouteVide] = gestionnaire.AjouteOuModifieJeuAvecValeursReglages(
        trace, Contexte(), {}, U("id-a"), UniChaine(), std::nullopt, std::nullopt, nullptr);
    EXPECT_TRUE(ajouteVide);
    EXPECT_EQ(Avertissements(),
              std::vector<std::string>{"GestionnaireJeuxDeReglagesSynchro::AjouteOuModifieJeuAvecValeursReglages(): "
                                       "Quorvel Web a fourni un nom vide pour le nouveau jeu de réglages avec "
                                       "l'identifiant « id-a ». On l'ajoute quand même."});
    // The same identifier again: the set is found, not added.
    auto const [encore, ajouteEncore] = gestionnaire.AjouteOuModifieJeuAvecValeursReglages(
        trace, Contexte(), {}, U("id-b"), U("B"), std::nullopt, std::nullopt, nullptr);
    // The same object comes back, so a pointer obtained from an earlier call sees the new name as
    // well.
    EXPECT_EQ(encore, sansNom);
    EXPECT_FALSE(ajouteEncore);
    EXPECT_EQ(encore->DonneNom(), U("B"));
    // Listed in identifier order.
    std::vector<GestionnaireJeuxDeReglagesSynchro::JeuPtr> const liste = gestionnaire.DonneListeJeuxPtr();
    ASSERT_EQ(liste.size(), 2u);
    // id-a comes first although it was received second, so the list follows the identifiers and
    // not the order of arrival.
    EXPECT_EQ(liste[0], nomVide);
    EXPECT_EQ(liste[1], sansNom);
    EXPECT_EQ(gestionnaire.DonneJeuPtrPourId(U("id-a")), nomVide);
    EXPECT_EQ(gestionnaire.DonneJeuPtrPourId(U("id-z")), nullptr);
    // An empty identifier.
    JournalGlog::Instance().Vide();
    auto const [aucun, rien] = gestionnaire.AjouteOuModifieJeuAvecValeursReglages(
        trace, Contexte(), {}, UniChaine(), U("N"), std::nullopt, std::nullopt, nullptr);
    // An empty identifier is refused outright: no set, nothing added, one error, and the list
    // still has its two sets.
    EXPECT_EQ(aucun, nullptr);
    EXPECT_FALSE(rien);
    EXPECT_EQ(Erreurs(), std::vector<std::string>{"GestionnaireJeuxDeReglagesSynchro::"
                                                  "AjouteOuModifieJeuAvecValeursReglages(): On ne peut pas ajouter un "
                                                  "jeu de réglages avec un identifiant vide."});
    EXPECT_EQ(gestionnaire.DonneListeJeuxPtr().size(), 2u);
}

TEST_F(JeuxSynchro, ValeursDuJeuCourantSepareesEnSynchroEtNonSynchro)
{
    GestionnaireJeuxDeReglagesSynchro gestionnaire;
    // Filled by the manager under the set's identifier with the values that do not travel with the
    // account.
    std::map<UniChaine, ValeursReglages> nonSynchro;
    ValeursReglages const valeurs = {{cleBooleen, true}, {cleLocale, true}};
    // The set is declared current, so the input is split: the synchronised value goes into the set
    // and the local one into the map. The caller must take the local values from the map, as the
    // set does not keep them.
    auto const [jeu, ajoute] = gestionnaire.AjouteOuModifieJeuAvecValeursReglages(
        trace, Contexte(), valeurs, U("courant"), U("C"), true, std::nullopt, &nonSynchro);
    ASSERT_NE(jeu, nullptr);
    EXPECT_EQ(nonSynchro.at(U("courant")), (ValeursReglages{{cleLocale, true}}));
    EXPECT_EQ(Dans(jeu->DonneValeursReglagesBrutes(), cleBooleen), ValeurReglage(true));
    EXPECT_FALSE(Dans(jeu->DonneValeursReglagesBrutes(), cleLocale).has_value());
    EXPECT_TRUE(Erreurs().empty());
    EXPECT_EQ(gestionnaire.DonneIdsJeuxCourants(), std::vector<UniChaine>{U("courant")});
    // Again: the entry is replaced, and that is logged.
    gestionnaire.AjouteOuModifieJeuAvecValeursReglages(trace, Contexte(), {{cleLocale, false}}, U("courant"),
                                                       std::nullopt, std::nullopt, std::nullopt, &nonSynchro);
    EXPECT_EQ(nonSynchro.at(U("courant")), (ValeursReglages{{cleLocale, false}}));
    // (A second delta on a set not pushed yet also says so, first.)
    std::vector<std::string> const erreurs = Erreurs();
    // The journal was empty after the first call, so both lines come from the second. The count is
    // fatal because the lines are indexed next.
    ASSERT_EQ(erreurs.size(), 2u);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // The rest of that message, with its count, is checked in the test of the second delta.
    EXPECT_EQ(erreurs[0].rfind("JeuDeReglagesSynchro::AppliqueDeltaReglagesQW(): Erreur de programmation", 0), 0u);
    EXPECT_EQ(erreurs[1], "GestionnaireJeuxDeReglagesSynchro::AjouteOuModifieJeuAvecValeursReglages(): des "
                          "réglages courants non synchronisés étaient déjà dans le paramètre "
                          "deltaReglagesCourantsNonSynchroParId pour l'ID « courant ». On les a écrasés par "
                          "défaut, mais cela pourrait produire un comportement non désiré par la suite.");
}

TEST_F(JeuxSynchro, ReceptionDUnJeuDuCompte)
{
    GestionnaireJeuxDeReglagesSynchro gestionnaire;
    // A local copy with changes not yet pushed.
    auto const [local, ajoute] = gestionnaire.AjouteOuModifieJeuAvecValeursReglages(
        trace, Contexte(), {{cleSecond, true}}, U("id"), U("Nom local"), std::nullopt, std::nullopt, nullptr);
    ASSERT_NE(local, nullptr);
    auto recu = gestionnaire.AjouteOuModifieJeuExistantDeNuvaris(
        trace, Contexte(), TexteDuCompte({{cleBooleen, true}}, {{U("Identifiant"), U("id")}, {U("Nom"), U("Compte")}}));
    ASSERT_NE(recu, nullptr);
    // The manager puts a new object in place of the old one. A pointer kept from before the
    // reception no longer designates the set that the manager returns for this identifier.
    EXPECT_NE(recu, local);
    EXPECT_EQ(gestionnaire.DonneJeuPtrPourId(U("id")), recu);
    // The local changes survive: the name and the values, over the account's.
    EXPECT_EQ(recu->DonneNom(), U("Nom local"));
    // The account evidently has the set, so the pending addition becomes a modification, as when
    // changes are replayed between two copies.
    EXPECT_EQ(recu->DonneChangementContenu(), Jeu::Modification);
    EXPECT_EQ(Dans(recu->DonneValeursReglagesBrutes(), cleSecond), ValeurReglage(true));
    // The account's value is kept beside the local one, because the local changes did not touch
    // it.
    EXPECT_EQ(Dans(recu->DonneValeursReglagesBrutes(), cleBooleen), ValeurReglage(true));
    EXPECT_TRUE(Erreurs().empty());

    // Without a name: an empty one, pending.
    auto sansNom = gestionnaire.AjouteOuModifieJeuExistantDeNuvaris(
        trace, Contexte(), TexteDuCompte({}, {{U("Identifiant"), U("autre")}}));
    ASSERT_NE(sansNom, nullptr);
    EXPECT_EQ(sansNom->DonneNom(), UniChaine());
    // The empty name is recorded as a change, so this set, unlike one received with a name, has
    // something to push.
    EXPECT_EQ(sansNom->DonneChangementAttributs().nom, UniChaine());
    EXPECT_EQ(Avertissements().size(), 2u);
}

TEST_F(JeuxSynchro, UnJeuDuCompteSansIdentifiantOuIllisibleEstRefuse)
{
    GestionnaireJeuxDeReglagesSynchro gestionnaire;
    // The manager ends with the same line for each refusal, whatever made the identifier
    // unavailable.
    std::string const ligne = "GestionnaireJeuxDeReglagesSynchro::AjouteOuModifieJeuExistantDeNuvaris(): impossible "
                              "d'ajouter un jeu de réglages reçu de Nuvaris à cause d'un identifiant manquant dans le "
                              "fichier JSON.";
    struct Cas {
        char const *nom;
        UniChaine texte;
        std::size_t lignes; // the reading's own line, then the manager's
    };
    // The first two texts can be read and merely lack a usable identifier, hence one line. The
    // last two fail earlier, one at the Base64 step and one on JSON cut short inside valid Base64,
    // so the reading logs its own line first.
    std::vector<Cas> const cas = {
        {"sans identifiant", TexteDuCompte({{cleBooleen, true}}, {{U("Nom"), U("N")}}), 1},
        {"identifiant vide", TexteDuCompte({}, {{U("Identifiant"), UniChaine()}}), 1},
        {"pas du Base64", U("@@@@"), 2},
        {"pas un document", dicoperso::EncodeDonneesBase64(nbk::TamponMemoire(U("{\"attributs\":{\"Identifiant\":"))),
         2},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        JournalGlog::Instance().Vide();
        EXPECT_EQ(gestionnaire.AjouteOuModifieJeuExistantDeNuvaris(trace, Contexte(), c.texte), nullptr);
        std::vector<std::string> const erreurs = Erreurs();
        ASSERT_EQ(erreurs.size(), c.lignes);
        EXPECT_EQ(erreurs.back(), ligne);
    }
    // None of the four refusals left a set behind.
    EXPECT_TRUE(gestionnaire.DonneListeJeuxPtr().empty());
}

TEST_F(JeuxSynchro, SuppressionsRecuesEtLocales)
{
    GestionnaireJeuxDeReglagesSynchro gestionnaire;
    // Receives a set whose name equals its identifier, so that it arrives with nothing pending. A
    // null heritage leaves the attribute out of the document instead of writing an empty one.
    auto recoit = [&](char const *id, char const *heritage) {
        AttributsReglages attributs = {{U("Identifiant"), U(id)}, {U("Nom"), U(id)}};
        if (heritage != nullptr)
            attributs.emplace_back(U("Heritage"), U(heritage));
        return gestionnaire.AjouteOuModifieJeuExistantDeNuvaris(trace, Contexte(), TexteDuCompte({}, attributs));
    };
    auto parent = recoit("parent", nullptr);
    auto enfant = recoit("enfant", "parent");
    // Inherits from a set the manager does not hold; it is received all the same.
    auto autre = recoit("autre", "ailleurs");
    auto modifie = recoit("modifie", nullptr);
    auto supprime = recoit("supprime", nullptr);
    ASSERT_TRUE(parent && enfant && autre && modifie && supprime);
    // The baseline for what follows: whatever is listed as modified later comes from the steps
    // below.
    EXPECT_TRUE(gestionnaire.DonneListeJeuxPtrModifiays().empty());

    // A received deletion.
    modifie->MetsAttributs(trace, U("Renommé"), std::nullopt, std::nullopt);
    // The set has a local change that was not pushed, so a deletion on the account does not
    // discard it. It turns into an addition, and the next push will create it again.
    gestionnaire.AppliqueSuppressionJeuDeNuvaris(U("modifie"));
    EXPECT_EQ(gestionnaire.DonneJeuPtrPourId(U("modifie")), modifie);
    EXPECT_EQ(modifie->DonneChangementContenu(), Jeu::Ajout);
    ASSERT_TRUE(gestionnaire.MarqueJeuCommeSupprimay(trace, U("supprime")));
    // Deleted on both sides, so there is nothing left to send and the set goes at once. The next
    // one has no local change and goes as well.
    gestionnaire.AppliqueSuppressionJeuDeNuvaris(U("supprime"));
    EXPECT_EQ(gestionnaire.DonneJeuPtrPourId(U("supprime")), nullptr);
    gestionnaire.AppliqueSuppressionJeuDeNuvaris(U("autre"));
    EXPECT_EQ(gestionnaire.DonneJeuPtrPourId(U("autre")), nullptr);
    // An identifier the manager does not hold is ignored.
    gestionnaire.AppliqueSuppressionJeuDeNuvaris(U("inconnu"));

    // A local deletion of a parent: no set inherits from it any more.
    EXPECT_FALSE(gestionnaire.MarqueJeuCommeSupprimay(trace, U("inconnu")));
    // A local deletion only marks the set: it must stay listed until the push has told the account
    // about it.
    ASSERT_TRUE(gestionnaire.MarqueJeuCommeSupprimay(trace, U("parent")));
    EXPECT_EQ(parent->DonneChangementContenu(), Jeu::Suppression);
    // The child's parent becomes an empty string, not a missing value, and is recorded as pending
    // so that the account learns of it. The set that inherits from elsewhere is not concerned,
    // having been removed above.
    EXPECT_EQ(enfant->DonneHeritage(), UniChaine());
    EXPECT_EQ(enfant->DonneChangementAttributs().heritage, UniChaine());
    // In identifier order: the child for its lost parent, the renamed set as an addition, and the
    // parent as a deletion.
    EXPECT_EQ(gestionnaire.DonneListeJeuxPtrModifiays(),
              (std::vector<GestionnaireJeuxDeReglagesSynchro::JeuPtr>{enfant, modifie, parent}));

    // After the push: the deleted set leaves, the others have nothing pending.
    gestionnaire.FinaliseChangementsApresPushReussi();
    EXPECT_EQ(gestionnaire.DonneJeuPtrPourId(U("parent")), nullptr);
    EXPECT_EQ(gestionnaire.DonneListeJeuxPtr(),
              (std::vector<GestionnaireJeuxDeReglagesSynchro::JeuPtr>{enfant, modifie}));
    EXPECT_TRUE(gestionnaire.DonneListeJeuxPtrModifiays().empty());
    // A copy of the manager shares the sets.
    GestionnaireJeuxDeReglagesSynchro const copie = gestionnaire;
    // The copy holds the same pointers, so a change made to a set through one manager is seen
    // through the other.
    EXPECT_EQ(copie.DonneJeuPtrPourId(U("enfant")), enfant);
}

TEST_F(JeuxSynchro, AllerRetourParUnFichierVersUnSecondContexte)
{
    GestionnaireJeuxDeReglagesSynchro premier;
    auto const [jeu, ajoute] = premier.AjouteOuModifieJeuAvecValeursReglages(
        trace, Contexte(), {{cleBooleen, true}, {cleSecond, true}}, Jeu::DonneNouvelId(), U("Voyage"),
        std::nullopt, std::nullopt, nullptr);
    ASSERT_NE(jeu, nullptr);
    std::optional<UniChaine> const texte = jeu->DonneChaineBase64PourNuvaris();
    ASSERT_TRUE(texte.has_value());
    UniChemin const fichier = Chemin("jeu.txt");
    Ecris(fichier, to_string(*texte));

    std::unique_ptr<ContextePerso> second = libparlance::AlloueContextePerso();
    libparlance::InitialiseContextePersoEtape1(*second, true);
    second->DonneProfil().MetsUtiliseFichierProfil(false);
    GestionnaireJeuxDeReglagesSynchro nouveau;
    // U copies the characters before the string read from the file is destroyed at the end of the
    // statement. The set is received by a manager that does not know it, so nothing local is
    // replayed over it.
    auto const relu = nouveau.AjouteOuModifieJeuExistantDeNuvaris(trace, *second, U(Lis(fichier).c_str()));
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->DonneId(), jeu->DonneId());
    EXPECT_EQ(relu->DonneNom(), U("Voyage"));
    // Read with the second context, whose engine gives the values their types before they are
    // applied to it.
    ValeursReglages const appliquees = relu->DonneValeursReglagesConnus(*second);
    ASSERT_TRUE(Service::AppliqueReglagesLinguistiques(trace, *second, appliquees, nullptr));

    // Every synchronised setting has the same value in both contexts.
    jeu->DonneValeursReglagesConnus(Contexte());
    std::size_t compares = 0;
    for (Reglage *r : Contexte().DonneReglagesLinguistiques().DonneEnsembleReglages(kAccesReglagesTous)) {
        // Null entries are skipped, and so are local settings, which are not in the set and may
        // differ between contexts.
        if (r == nullptr || !r->PeutSynchroniser())
            continue;
        // The settings belong to their context, so the counterpart is found by key and not by
        // pointer.
        Reglage *autre = second->DonneReglagesLinguistiques().DonneReglage(r->DonneCle(u'.'), kAccesReglagesTous);
        ASSERT_NE(autre, nullptr) << to_string(r->DonneCle(u'.'));
        EXPECT_EQ(CorrecteurAsync::DonneValeursReglages({r}), CorrecteurAsync::DonneValeursReglages({autre}))
            << to_string(r->DonneCle(u'.'));
        ++compares;
    }
    // A loop that skipped everything would pass unnoticed. More than two comparisons also means
    // that settings other than the two changed at the start were checked.
    EXPECT_GT(compares, 2u);
    EXPECT_EQ(Dans(appliquees, cleSecond), ValeurReglage(true));
    EXPECT_TRUE(Erreurs().empty());
    LibereInterfacesRovavo();
}

} // namespace
