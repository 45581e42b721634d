// The application of settings to the real engine's personal context: the base
// settings, value lists with their two passes and their refusals, predefined
// sets, the initial personalised settings, differences, the web-edition delta,
// and the synchronised split.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/tests/settings/OutilsReglages.h"
#include "libcorekit/settings/PrefsJson.h"
#include "libparlance/catalogue/PanneauxReglages.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using namespace essaisreglages;
using correcteur::async::CorrecteurAsync;

// Drops values, order and repetitions, so two lists compare equal here as soon as they name the
// same settings. A test that also cares about repeated keys has to check the size of the list
// separately.
std::set<std::u16string> Cles(ValeursReglages const &valeurs)
{
    std::set<std::u16string> cles;
    for (auto const &[cle, valeur] : valeurs)
        cles.insert(cle.Texte());
    return cles;
}

// The tests share one personal context, reached through Contexte(), and often build their expected
// state on it with the engine's own calls before running the service on the same tree. Expected
// values must therefore be copied out with Tout() before the call under test, which overwrites
// them.
class Application : public ServiceReglages {
protected:
    // Every value once the whole tree took its advised values over the base.
    static ValeursReglages BaseEtConseilles()
    {
        // The reset comes first: the advised values are laid over what the tree holds, so without
        // it the result would depend on what ran before.
        Service::AppliqueReglagesLinguistiques(Contexte());
        Contexte().DonneReglagesLing().ReglagesConseilles(nullptr, nullptr);
        return Tout();
    }
    // Preferences that take the advised thin space away: the advised values
    // put it back.
    static PrefsJson PrefsSansEspaceConseillee()
    {
        // The two spaces tell the outcomes apart: a call that loads these preferences and leaves
        // kEspaceEtroite in the tree did not apply the advised values, while kEspaceFine shows
        // that it did.
        return Service::DonnePrefsJson({{kCleConseillee, kEspaceEtroite}}, {});
    }
};

TEST_F(Application, ListeVideDonneLaBaseEtLesValeursConseillees)
{
    // Taken before the service call, on the same context. The call has to reach this state again
    // from its own reset, with no list and no preferences.
    ValeursReglages const attendu = BaseEtConseilles();
    ASSERT_TRUE(Service::AppliqueReglagesLinguistiques(trace, Contexte(), {}, nullptr));
    EXPECT_EQ(Tout(), attendu);
    EXPECT_TRUE(Erreurs().empty());
}

TEST_F(Application, LaBaseEstCelleDuServiceDuMoteur)
{
    // A changed value goes at the reset; the base is the engine's settings for
    // the service, captured from the first context.
    std::unique_ptr<ReglagesLinguistiques> const copie(Contexte().DonneReglagesLing().Clone());
    // The clone above is taken before this change, so the final comparison also requires that the
    // context enters the test in its base state.
    ASSERT_TRUE(Service::AppliqueReglagesLinguistiques(trace, Contexte(), {{kCleEntier, 13}}, nullptr));
    // Checks that the change arrived; otherwise the zero count at the end could come from a call
    // that did nothing.
    ASSERT_EQ(Valeur(kCleEntier), ValeurReglage(13));
    Service::AppliqueReglagesLinguistiques(Contexte());
    EXPECT_EQ(Contexte().DonneReglagesLing().CalculeChgmtReglages(*copie, nullptr), 0u);
}

// One refusal case: the list given to the service and the complete journal expected from it,
// compared message by message and in order.
struct CasRefus {
    char const *nom;
    ValeursReglages valeurs;
    std::vector<std::string> erreurs;
};

TEST_F(Application, LesValeursRefuseesSontJournaliseesEtLesAutresAppliquees)
{
    // A list of text and boolean pairs, offered below to a setting that takes a plain list. Both
    // are lists, but the service has to treat the shapes as different types.
    std::vector<std::pair<UniChaine, bool>> const paires = {{UniChaine(u"a"), true}};
    // A keyed setting of the catalogue without a value form.
    Reglage const *sansValeur = Trouve([](Reglage *r) {
        // The key must lead back to this very setting, hence the comparison of pointers: a key
        // that finds nothing or finds another setting would test a different refusal. An empty
        // result from DonneValeursReglages marks the setting as having no value form.
        return Service::DonneReglage(Contexte(), r->DonneCle(u'.')) == r && CorrecteurAsync::DonneValeursReglages({r}).empty();
    });
    // In each row the valid kCleEntier entry comes after the refused ones, so finding 7 in the
    // tree proves that a refusal does not stop the rest of the list. With two refusals, the
    // messages are expected in the order of the entries: kCleChaine first, then x.y.
    std::vector<CasRefus> cas = {
        {"clé inconnue",
         {{UniChaine(u"reglages.inexistant.valeur"), true}, {kCleEntier, 7}},
         {"La clé de réglage n'a pas été trouvée: \"reglages.inexistant.valeur\"."}},
        {"type différent",
         {{kCleBooleen, 5}, {kCleEntier, 7}},
         {"La clé \"" + to_string(kCleBooleen) + "\" n'est pas associée à un réglage du même type que celui reçu."}},
        {"paires pour une liste simple",
         {{kCleListe, paires}, {kCleEntier, 7}},
         {"La clé \"" + to_string(kCleListe) + "\" n'est pas associée à un réglage du même type que celui reçu."}},
        {"deux refus",
         {{kCleChaine, 3}, {UniChaine(u"x.y"), UniChaine(u"z")}, {kCleEntier, 7}},
         {"La clé \"" + to_string(kCleChaine) + "\" n'est pas associée à un réglage du même type que celui reçu.",
          "La clé de réglage n'a pas été trouvée: \"x.y\"."}},
    };
    // The index by key holds only settings with a value form today; one without
    // would be refused as a type mismatch.
    if (sansValeur != nullptr) {
        UniChaine const cle = sansValeur->DonneCle(u'.');
        cas.push_back({"réglage sans forme de valeur",
                       {{cle, true}, {kCleEntier, 7}},
                       {"La clé \"" + to_string(cle) + "\" n'est pas associée à un réglage du même type que celui reçu."}});
    }
    for (CasRefus const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The journal accumulates, so it is emptied for each case; otherwise Erreurs() would still
        // hold the messages of the case before.
        JournalGlog::Instance().Vide();
        // Built anew for each case, so that no case depends on what an earlier call did with its
        // preferences.
        PrefsJson prefs = PrefsSansEspaceConseillee();
        // False means that at least one entry was refused, not that the tree was left alone: the
        // preferences and the valid entries are in place afterwards, as the next checks show.
        EXPECT_FALSE(Service::AppliqueReglagesLinguistiques(trace, Contexte(), c.valeurs, &prefs));
        EXPECT_EQ(Erreurs(), c.erreurs);
        EXPECT_EQ(Valeur(kCleEntier), ValeurReglage(7));
        // The advised values were not applied.
        EXPECT_EQ(EntierDansLArbre(kCleConseillee), kEspaceEtroite);
    }
    // Without a refusal they are.
    PrefsJson prefs = PrefsSansEspaceConseillee();
    // Same preferences and same valid entry as in the loop, without a refused one. The advised
    // thin space now replaces the narrow one, which ties the missing advised values above to the
    // refusal.
    EXPECT_TRUE(Service::AppliqueReglagesLinguistiques(trace, Contexte(), {{kCleEntier, 7}}, &prefs));
    EXPECT_EQ(EntierDansLArbre(kCleConseillee), kEspaceFine);
}

TEST_F(Application, UneValeurSansTypeEstRefuseeSansRienLancer)
{
    // Converts to UniChaine by throwing, which makes the construction of a variant's alternative
    // fail halfway.
    struct Lanceur {
        operator UniChaine() const { throw std::runtime_error("construction"); }
    };
    // Starts with an integer held at index 1. The emplace below gives up that value to build
    // alternative 0, and the exception thrown meanwhile can leave the variant with no alternative
    // at all.
    ValeurReglage sansType(std::in_place_index<1>, 1);
    try {
        sansType.emplace<0>(Lanceur{});
    } catch (std::runtime_error const &) {
    }
    // The standard allows a variant to lose its value here but does not promise it for all types,
    // so the state is checked before the test relies on it.
    ASSERT_TRUE(sansType.valueless_by_exception());
    // std::visit throws std::bad_variant_access on such a value. The service has to turn the entry
    // into an ordinary refusal instead: false, one message, and the other entry applied.
    EXPECT_FALSE(Service::AppliqueReglagesLinguistiques(trace, Contexte(), {{kCleEntier, 5}, {kCleBooleen, sansType}},
                                                        nullptr));
    EXPECT_EQ(Erreurs().size(), 1u);
    EXPECT_EQ(Valeur(kCleEntier), ValeurReglage(5));
}

TEST_F(Application, UneCleToleréeEstPasseeSousSilence)
{
    UniChaine const toleree(u"reglages.guillemets.appliquerNorme");
    // If the catalogue held the key, the call would succeed as for any known setting and prove
    // nothing about tolerance.
    if (Service::DonneReglage(Contexte(), toleree) != nullptr)
        GTEST_SKIP() << "the catalogue holds the tolerated key";
    // This key is not found either, yet the call returns true and writes nothing, unlike the
    // unknown keys of the refusal cases.
    EXPECT_TRUE(Service::AppliqueReglagesLinguistiques(trace, Contexte(), {{toleree, true}}, nullptr));
    EXPECT_TRUE(Erreurs().empty());
}

TEST_F(Application, UneCleDonneeDeuxFoisGardeLaDerniereValeur)
{
    // kCleEntier goes to 3, then to 9, with another key between the two; 9 stays. A repeated key
    // is not a refusal, since the call returns true.
    ASSERT_TRUE(Service::AppliqueReglagesLinguistiques(
        trace, Contexte(), {{kCleEntier, 3}, {kCleChaine, UniChaine(u"[[")}, {kCleEntier, 9}}, nullptr));
    EXPECT_EQ(Valeur(kCleEntier), ValeurReglage(9));
    EXPECT_EQ(Valeur(kCleChaine), ValeurReglage(UniChaine(u"[[")));
}

TEST_F(Application, LesValeursExplicitesLEmportentSurLesValeursConseillees)
{
    if (Service::DonneReglage(Contexte(), kCleConseillee) == nullptr)
        GTEST_SKIP() << "the catalogue's index by key does not hold the advised thin space";
    // The advised values put the thin space on this key, so the narrow one remains only if the
    // list has the last word after them.
    ASSERT_TRUE(Service::AppliqueReglagesLinguistiques(trace, Contexte(), {{kCleConseillee, kEspaceEtroite}}, nullptr));
    EXPECT_EQ(Valeur(kCleConseillee), ValeurReglage(kEspaceEtroite));
    // An explicit value does not outlive its call: with an empty list the reset and the advised
    // values bring the thin space back.
    ASSERT_TRUE(Service::AppliqueReglagesLinguistiques(trace, Contexte(), {}, nullptr));
    EXPECT_EQ(Valeur(kCleConseillee), ValeurReglage(kEspaceFine));
}

TEST_F(Application, LesPreferencesPassentAvantLaListe)
{
    // The sources overlap on one key. kCleChaine is in the preferences alone and keeps "{{";
    // kCleEntier is 11 in the preferences and 4 in the list, and ends at 4.
    PrefsJson prefs = Service::DonnePrefsJson({{kCleChaine, UniChaine(u"{{")}, {kCleEntier, 11}}, {});
    ASSERT_TRUE(Service::AppliqueReglagesLinguistiques(trace, Contexte(), {{kCleEntier, 4}}, &prefs));
    EXPECT_EQ(Valeur(kCleChaine), ValeurReglage(UniChaine(u"{{")));
    EXPECT_EQ(Valeur(kCleEntier), ValeurReglage(4));
    // Empty preferences load nothing.
    PrefsJson vides = Service::DonnePrefsJson({}, {});
    // The "{{" loaded by the previous call must be gone: neither the empty preferences nor the
    // empty list names kCleChaine, so it returns to its starting value.
    ASSERT_TRUE(Service::AppliqueReglagesLinguistiques(trace, Contexte(), {}, &vides));
    EXPECT_EQ(Valeur(kCleChaine), ValeurReglage(UniChaine(u"<")));
}

TEST_F(Application, JeuxPredefinisUnACinqEtValeursHorsDomaine)
{
    Service::AppliqueReglagesLinguistiques(Contexte());
    ValeursReglages const base = Tout();
    struct Cas {
        char const *nom;
        int valeur;
        bool agit;
    };
    // The sets run from 1 to 5. The neighbours 0 and 6 and the negative value must neither fail
    // nor change anything beyond the reset.
    std::vector<Cas> const cas = {{"conseillés", 1, true},           {"usage informel", 2, true},
                                  {"usage soigné", 3, true},         {"sensibilité maximale", 4, true},
                                  {"sensibilité minimale", 5, true}, {"zéro", 0, false},
                                  {"six", 6, false},                 {"négatif", -1, false}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The previous case left its set in the tree, so the expected state has to start again
        // from the base.
        Service::AppliqueReglagesLinguistiques(Contexte());
        if (c.agit)
            Contexte().DonneReglagesLing().ReglagesPredefinis(
                static_cast<ReglagesLing::eReglagesPredefinis>(c.valeur));
        ValeursReglages const attendu = Tout();
        // From another state: the set starts from the base.
        ASSERT_TRUE(Service::AppliqueReglagesLinguistiques(trace, Contexte(), {{kCleEntier, 13}}, nullptr));
        // The call starts from a tree where kCleEntier is 13. If it applied the set without
        // resetting first, values that the set does not touch would keep that earlier state and
        // differ from the expected one.
        Service::AppliqueReglagesLinguistiques(Contexte(), static_cast<eReglagesPredefinis>(c.valeur));
        EXPECT_EQ(Tout(), attendu);
        if (!c.agit) {
            EXPECT_EQ(Tout(), base);
        }
    }
}

TEST_F(Application, UneSecondeInitialisationLaisseSonContexte)
{
    std::unique_ptr<ContextePerso> second = libparlance::AlloueContextePerso();
    libparlance::InitialiseContextePersoEtape1(*second, true);
    second->DonneProfil().MetsUtiliseFichierProfil(false);
    Reglage *r = second->DonneReglagesLinguistiques().DonneReglage(kCleEntier, kAccesReglagesTous);
    ASSERT_NE(r, nullptr);
    // A mark of this context's own: 17 would be lost if a second Initialisation wrote to the
    // context it receives.
    r->MetsValeur(17);
    auto const avant = CorrecteurAsync::DonneValeursReglages(
        second->DonneReglagesLinguistiques().DonneEnsembleReglages(kAccesReglagesTous));
    // The snapshot is taken before this call and compared after it, over all the settings that
    // kAccesReglagesTous gives.
    Service::Initialisation(*second);
    EXPECT_EQ(CorrecteurAsync::DonneValeursReglages(
                  second->DonneReglagesLinguistiques().DonneEnsembleReglages(kAccesReglagesTous)),
              avant);
    // Its reset takes the first context's base.
    Service::AppliqueReglagesLinguistiques(*second);
    // The first context is reset as well, so that both hold the base when they are compared; the
    // 17 must have given way to its value.
    Service::AppliqueReglagesLinguistiques(Contexte());
    EXPECT_EQ(second->DonneReglagesLinguistiques().DonneReglage(kCleEntier, kAccesReglagesTous)->ValeurEntier(),
              R(kCleEntier)->ValeurEntier());
}

TEST_F(Application, ReglagesEtFiltresParCle)
{
    EXPECT_EQ(Service::DonneReglage(Contexte(), UniChaine(u"reglages.inexistant")), nullptr);
    // An empty key is an ordinary miss, like an unknown one: callers get a null pointer and must
    // test for it.
    EXPECT_EQ(Service::DonneReglage(Contexte(), UniChaine()), nullptr);
    Reglage *r = Service::DonneReglage(Contexte(), kCleBooleen);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->DonneCle(u'.'), kCleBooleen);
    EXPECT_EQ(Service::DonneFiltre(UniChaine(u"filtre-inexistant")), nullptr);
    // A prism filter of the real tree is found by its unique identifier.
    Filtre const *filtre = Prisme::FiltreIndicesDeLisibilite();
    ASSERT_NE(filtre, nullptr);
    // Compares addresses: the service has to hand back the filter of the tree itself, not an equal
    // copy.
    EXPECT_EQ(Service::DonneFiltre(UniChaine(filtre->DonneIdUnique())), filtre);
}

TEST_F(Application, ReglagesPourAnonymiseurDansLOrdreDuCatalogue)
{
    // Covers no bit, bit 1, bit 2 and both, 6 being 2 | 4.
    for (unsigned int masque : {0u, 2u, 4u, 6u}) {
        SCOPED_TRACE(masque);
        std::vector<Reglage *> reglages;
        Contexte().DonneReglagesLing().DonneReglagesPourAnonymiseur(masque, reglages);
        // Comparing vectors checks the order as well as the content, so the service must keep the
        // order in which the engine fills the list.
        EXPECT_EQ(Service::DonneReglagesPourAnonymiseur(Contexte(), masque),
                  CorrecteurAsync::DonneValeursReglages(reglages));
    }
    // Without this check the loop would also pass if every mask gave an empty list on both sides.
    EXPECT_FALSE(Service::DonneReglagesPourAnonymiseur(Contexte(), 6).empty());
}

// ---- Initial personalised settings ----

TEST_F(Application, InitiauxPersonnalisesSelonLeMasqueDeLangues)
{
    ValeursReglages const liste = {{kCleEntier, 21}};
    // Rebuilds the expected state with the engine's calls, in the order that matters: reset,
    // service defaults, list, then advice. The advice comes last, so it wins over the list where
    // both set a key, the reverse of what AppliqueReglagesLinguistiques does with its explicit
    // values.
    auto attendu = [&](std::function<void(ReglagesLing &)> const &conseils) {
        Service::AppliqueReglagesLinguistiques(Contexte());
        Contexte().DonneReglagesLing().MetsReglagesDeDefautServiceLibparlance();
        CorrecteurAsync::MetsReglages(Contexte(), liste, true);
        conseils(Contexte().DonneReglagesLing());
        return Tout();
    };
    // Each of the four snapshots starts from its own reset, so none carries over the advice of
    // another.
    ValeursReglages const aucun = attendu([](ReglagesLing &) {});
    ValeursReglages const tous = attendu([](ReglagesLing &r) { r.ReglagesConseilles(nullptr, nullptr); });
    ValeursReglages const francais = attendu([](ReglagesLing &r) { r.ReglagesConseilles(eLangue::Francais, false); });
    ValeursReglages const anglais = attendu([](ReglagesLing &r) { r.ReglagesConseilles(eLangue::Anglais, false); });
    struct Cas {
        char const *nom;
        unsigned int masque;
        ValeursReglages const *attendu;
    };
    // Bits 1 and 2 alone decide: 2 is French, 4 is English. So 10, which is 8 | 2, gives the
    // French result, 0xF contains both and gives the full advice, and 1 or 8 gives none.
    std::vector<Cas> const cas = {{"français et anglais", 6, &tous}, {"français", 2, &francais},
                                  {"anglais", 4, &anglais},          {"aucun", 0, &aucun},
                                  {"bit 0 seul", 1, &aucun},         {"bit 3 seul", 8, &aucun},
                                  {"tous les bits", 0xF, &tous},     {"français et bit 3", 10, &francais}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto const valeurs = Service::AppliqueEtDonneReglagesLinguistiquesInitiauxPersonnalises(
            trace, Contexte(), liste, c.masque, kAccesReglagesTous);
        ASSERT_TRUE(valeurs.has_value());
        EXPECT_EQ(*valeurs, *c.attendu);
    }
    // The access argument narrows what is returned. The expected list is read from the context
    // after the call, with the same access.
    auto const linguistiques = Service::AppliqueEtDonneReglagesLinguistiquesInitiauxPersonnalises(
        trace, Contexte(), liste, 6, kAccesReglagesLinguistiques);
    ASSERT_TRUE(linguistiques.has_value());
    EXPECT_EQ(*linguistiques, CorrecteurAsync::DonneValeursReglages(
                                  Contexte().DonneReglagesLinguistiques().DonneEnsembleReglages(
                                      kAccesReglagesLinguistiques)));
    EXPECT_TRUE(Erreurs().empty());
}

TEST_F(Application, InitiauxPersonnalisesRefusentUneListeFautive)
{
    auto const valeurs = Service::AppliqueEtDonneReglagesLinguistiquesInitiauxPersonnalises(
        trace, Contexte(), {{UniChaine(u"reglages.inexistant"), 1}}, 6, kAccesReglagesTous);
    // A refused list gives no value at all rather than a partial result, which the caller could
    // take for the complete settings.
    EXPECT_FALSE(valeurs.has_value());
    EXPECT_EQ(Erreurs(),
              std::vector<std::string>{"La clé de réglage n'a pas été trouvée: \"reglages.inexistant\"."});
}

// ---- Differences ----

TEST_F(Application, DifferenceDUnJeuPredefini)
{
    ValeursReglages const liste = {{kCleEntier, 13}};
    for (int jeu : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(jeu);
        // The difference is measured from the state the list gives, not from the base: the list is
        // applied first, then the set over it.
        auto const difference = Service::AppliqueReglagesLinguistiquesPredefinisEtDonneDifference(
            trace, Contexte(), liste, static_cast<eReglagesPredefinis>(jeu));
        ASSERT_TRUE(difference.has_value());
        // Exactly the settings the set changed, with their new values.
        ValeursReglages const apres = Tout();
        // Rebuilds the state from before the set on the same context. The state after it must
        // already be copied into apres, because this call overwrites it.
        ASSERT_TRUE(Service::AppliqueReglagesLinguistiques(trace, Contexte(), liste, nullptr));
        ValeursReglages const avant = Tout();
        std::set<std::u16string> changees;
        // Pairs the two snapshots by position, which relies on Tout() listing the same settings in
        // the same order each time.
        for (std::size_t i = 0; i < apres.size(); ++i)
            if (apres[i] != avant[i])
                changees.insert(apres[i].first.Texte());
        EXPECT_EQ(Cles(*difference), changees);
        for (auto const &[cle, valeur] : *difference)
            for (auto const &[cleApres, valeurApres] : apres)
                if (cleApres == cle) {
                    EXPECT_EQ(valeur, valeurApres) << to_string(cle);
                }
    }
}

TEST_F(Application, UneDifferenceVideEstEngagee)
{
    // The advised values over values that are already theirs change nothing;
    // neither does a set outside 1 to 5.
    auto const conseillees =
        Service::AppliqueReglagesLinguistiquesPredefinisEtDonneDifference(trace, Contexte(), {}, kReglagesPredefinisConseilles);
    // An empty difference and a missing one mean different things: a value holding an empty list
    // says that the list was accepted and nothing changed, while no value says that it was
    // refused.
    ASSERT_TRUE(conseillees.has_value());
    EXPECT_TRUE(conseillees->empty());
    auto const horsDomaine = Service::AppliqueReglagesLinguistiquesPredefinisEtDonneDifference(
        trace, Contexte(), {{kCleEntier, 13}}, static_cast<eReglagesPredefinis>(9));
    ASSERT_TRUE(horsDomaine.has_value());
    EXPECT_TRUE(horsDomaine->empty());
    // A panel that the language's settings do not have.
    auto const panneau = Service::AppliqueReglagesLinguistiquesValeursConseilleesEtDonneDifference(
        trace, Contexte(), {}, kPanneauApparenceQW, eLangue::Francais);
    ASSERT_TRUE(panneau.has_value());
    EXPECT_TRUE(panneau->empty());
    EXPECT_TRUE(Erreurs().empty());
}

TEST_F(Application, DifferenceDesValeursConseilleesDUnPanneau)
{
    // Each panel of French and English, over a list.
    ValeursReglages const loin = {{kCleEntier, 13}, {kCleBooleen, true}};
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais})
        for (int p = kPanneauCorrecteurGeneral; p <= kPanneauTypoConventions; ++p) {
            // Panels are walked by number between the two bounds, so a panel added between them in
            // the enumeration is covered without touching this loop.
            SCOPED_TRACE(p);
            auto const difference = Service::AppliqueReglagesLinguistiquesValeursConseilleesEtDonneDifference(
                trace, Contexte(), loin, static_cast<IdPanneauReglages>(p), langue);
            // Each pair of panel and language must give an answer, if only an empty difference.
            ASSERT_TRUE(difference.has_value());
            // Every value returned is the setting's value now.
            for (auto const &[cle, valeur] : *difference)
                EXPECT_EQ(Valeur(cle), valeur) << to_string(cle);
        }
}

TEST_F(Application, DifferenceRefuseeQuandLaListeEstFautive)
{
    // A text for a boolean setting is a type mismatch. The refusal of the list decides the result,
    // even though the predefined set itself is valid.
    EXPECT_FALSE(Service::AppliqueReglagesLinguistiquesPredefinisEtDonneDifference(
                     trace, Contexte(), {{kCleBooleen, UniChaine(u"oui")}}, kReglagesPredefinisUsageSoigne)
                     .has_value());
    EXPECT_EQ(Erreurs().size(), 1u);
}

// ---- Web-edition delta ----

class DeltaQW : public Application {
protected:
    // The keys of the settings the personalisation settings stand for.
    static std::set<std::u16string> ClesPersonnalisation()
    {
        // Maps each personalisation question to the setting it stands for. That setting can be
        // null, and those entries are left out below; several questions that share a setting count
        // once in the set.
        std::map<Reglage *, Reglage *> association;
        Contexte().DonneReglagesLing().DonneAssociationReglagesPersonnalisation(std::nullopt, association);
        std::set<std::u16string> cles;
        for (auto const &[question, reglage] : association)
            if (reglage != nullptr)
                cles.insert(reglage->DonneCle(u'.').Texte());
        return cles;
    }
};

TEST_F(DeltaQW, LesValeursDeriveesDeLaPersonnalisationNeDonnentQueLaPersonnalisation)
{
    std::set<std::u16string> const personnalisation = ClesPersonnalisation();
    // With an empty set the comparisons below would hold for an empty delta and show nothing.
    ASSERT_FALSE(personnalisation.empty());
    // A complete list equal to the advised values of its personalisation settings.
    ValeursReglages const complete = BaseEtConseilles();
    auto const delta = Service::AppliqueReglagesLinguistiquesEtDonneDeltaQW(trace, Contexte(), complete);
    ASSERT_TRUE(delta.has_value());
    EXPECT_EQ(Cles(*delta), personnalisation);
    // Together with the equality of the keys, this rules out a setting listed twice in the delta.
    EXPECT_EQ(delta->size(), personnalisation.size());

    // One value that differs follows them.
    ValeursReglages modifiee = complete;
    // Added at the end rather than put in place of an existing entry: the last value of a repeated
    // key holds, so the list now stands for 3.
    modifiee.emplace_back(kCleEntier, 3);
    JournalGlog::Instance().Vide();
    auto const avecUne = Service::AppliqueReglagesLinguistiquesEtDonneDeltaQW(trace, Contexte(), modifiee);
    ASSERT_TRUE(avecUne.has_value());
    // This one stops the test on failure because the loop below indexes the first entries of the
    // delta, one for each personalisation key.
    ASSERT_EQ(avecUne->size(), personnalisation.size() + 1);
    // The order is part of the result: the personalisation settings come first and the differing
    // value last.
    EXPECT_EQ(avecUne->back(), PaireReglage(kCleEntier, 3));
    for (std::size_t i = 0; i < personnalisation.size(); ++i)
        EXPECT_EQ(personnalisation.count((*avecUne)[i].first.Texte()), 1u);
    EXPECT_TRUE(Erreurs().empty());

}

TEST_F(DeltaQW, UneListeFautiveNeDonnePasDeDelta)
{
    // The valid entry does not save the list: one unknown key is enough to withhold the whole
    // delta.
    EXPECT_FALSE(Service::AppliqueReglagesLinguistiquesEtDonneDeltaQW(
                     trace, Contexte(), {{kCleEntier, 2}, {UniChaine(u"reglages.inexistant"), 1}})
                     .has_value());
    EXPECT_EQ(Erreurs().size(), 1u);
}

// ---- Synchronised split and combination ----

TEST_F(Application, SeparationSynchroEtNonSynchro)
{
    // The type is restricted so that the setting has a value form. The three values read by index
    // below need one value for each setting passed.
    Reglage *synchro = Trouve([](Reglage *r) {
        return r->PeutSynchroniser() && (r->DonneType() == kReglageBooleen || r->DonneType() == kReglageChaine);
    });
    Reglage *local = Trouve([](Reglage *r) { return !r->PeutSynchroniser() && r->DonneType() == kReglageBooleen; });
    ASSERT_NE(synchro, nullptr);
    ASSERT_NE(local, nullptr);
    ValeursReglages const valeurs = CorrecteurAsync::DonneValeursReglages({local, synchro, local});
    // The input is local, unknown key, synchronised, local again. The split must keep the input
    // order on each side, keep the repeated local entry, and place the unknown key with the
    // settings that are not synchronised.
    ValeursReglages entree = {valeurs[0], {UniChaine(u"reglages.inexistant"), 1}, valeurs[1], valeurs[2]};
    auto const [premiere, seconde] = Service::SepareEnReglagesSynchroEtNonSynchro(Contexte(), entree);
    EXPECT_EQ(premiere, (ValeursReglages{valeurs[1]}));
    EXPECT_EQ(seconde, (ValeursReglages{valeurs[0], {UniChaine(u"reglages.inexistant"), 1}, valeurs[2]}));
}

TEST_F(Application, CombinaisonGardeLaValeurSynchroniseeEtJournaliseLeDoublon)
{
    UniChaine const a(u"a.b"), b(u"c.d"), c(u"e.f");
    ValeursReglages const synchro = {{a, 1}, {b, true}, {a, 2}};
    ValeursReglages const nonSynchro = {{c, UniChaine(u"x")}, {b, false}, {c, UniChaine(u"y")}};
    // Traced through: the synchronised list goes in whole, with both values of a.b. Then e.f = x
    // is added, c.d = false is dropped because that key is already there, and e.f = y is added.
    // Repetitions within one list are kept; a key found in both lists is what gets journalised.
    ValeursReglages const combine = Service::CombineReglagesSynchroEtNonSynchro(trace, synchro, nonSynchro);
    EXPECT_EQ(combine, (ValeursReglages{{a, 1}, {b, true}, {a, 2}, {c, UniChaine(u"x")}, {c, UniChaine(u"y")}}));
    EXPECT_EQ(Erreurs(), std::vector<std::string>{
                             "Erreur de programmation: on essaie de combiner des réglages synchronisés et non "
                             "synchronisés et la clé « c.d » se retrouve dans les deux ensembles de départ. On "
                             "privilégie la valeur synchronisée, mais le résultat pourrait ne pas être celui attendu."});
    EXPECT_TRUE(Service::CombineReglagesSynchroEtNonSynchro(trace, {}, {}).empty());
}

} // namespace
