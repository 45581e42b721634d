// The interface state and the languages of a session: the withheld
// complementary detections sent once, the prism flags, the language masks and
// their message, the forced language over the zones and its messages.

#include <future>
#include <string>
#include <vector>

#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/tests/corrector/SessionFixture.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace sessionessai {
namespace {

namespace ev = correcteur::async::evenements;

// The identifier is taken by value and moved into the state; the other fields keep the values that
// EtatInterface gives them.
EtatInterface Etat(int32_t mode, nbk::ChaineN idFiltre)
{
    EtatInterface e;
    e.mode = mode;
    e.idFiltre = std::move(idFiltre);
    return e;
}

// Runs f on the session's strand and gives what it returns.
template <class F>
auto SurFil(HoteCorrecteurEssai &s, F f)
{
    // The promise takes its type from what f returns for a session state. set_value needs a value,
    // so f must return something: a caller that only writes to the state returns a dummy 0.
    std::promise<decltype(f(std::declval<CorrecteurAsync::Etat &>()))> p;
    // The lambda holds p, f and s by reference. That holds because the get() below keeps this
    // frame alive until the value has been set.
    CorrecteurAsyncHelper::SurFil(s, [&] { p.set_value(f(CorrecteurAsyncHelper::EtatDe(s))); });
    return p.get_future().get();
}

// Compared whole with the message received, so the wording and the closing newline both count.
std::string const kMessageLangues = "La combinaison de langues actives demandée est invalide. On ne peut activer que "
                                    "le français, l'anglais ou les deux.\n";

// Gives the first error recorded, or an empty string when there is none. Tests compare with "" to
// show that no error was reported.
std::string ErreurDe(HoteCorrecteurEssai const &s)
{
    std::vector<ev::Erreur> const erreurs = s.DeType<ev::Erreur>();
    return erreurs.empty() ? std::string() : erreurs.front().erreur;
}

// Each case applies one mask to a session whose first analysis is over, then checks the mask in
// force, the error and the counter. Active and displayed languages go through the same checks and
// share one error message.
TEST_F(SessionFixture, LesMasquesDeLangues)
{
    // Bit 0x2 is French and 0x4 English, so 0x6 is both. A mask is refused when it is zero or has
    // another bit, even beside a good one: 0x12 is 0x10 | 0x2 and fails as a whole.
    struct Cas {
        char const *nom;
        bool aAfficher;
        MasqueLangues masque;
        bool erreur;
    } const cas[] = {
        {"actives, les deux", false, 0x6, false},
        {"actives, anglais", false, 0x4, false},
        {"actives, zéro", false, 0x0, true},
        {"actives, bit 0", false, 0x1, true},
        {"actives, bit 3", false, 0x8, true},
        {"actives, français et un autre bit", false, 0x12, true},
        {"affichées, français", true, 0x2, false},
        {"affichées, bit 3", true, 0x8, true},
        {"affichées, zéro", true, 0x0, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        HoteCorrecteurEssai &s = Session();
        s.Appliquer(Initialisation({N(u"Le chat dort. We will see them.")}));
        ASSERT_TRUE(s.AttendsFinAnalyse(1));
        // The mask is read before the change so that a refused case is compared with the value
        // really in force, not with an assumed default.
        uint32_t const avant = SurFil(s, [&](CorrecteurAsync::Etat &e) {
            return c.aAfficher ? e.ctrlCorr->DonneLanguesAAfficher() : e.ctrlCorr->DonneLanguesActives();
        });
        // The displayed languages are changed through the host's method and the active ones
        // through an action object, so both ways in are used.
        if (c.aAfficher)
            s.ChangerLanguesAAfficher(c.masque);
        else
            s.Appliquer(actions::ChangerLanguesActives{c.masque});
        // An accepted mask gives no event to wait for, so this read relies on the change having
        // been applied on the strand before it.
        uint32_t const apres = SurFil(s, [&](CorrecteurAsync::Etat &e) {
            return c.aAfficher ? e.ctrlCorr->DonneLanguesAAfficher() : e.ctrlCorr->DonneLanguesActives();
        });
        if (c.erreur) {
            // The error comes as an event, so the test waits for it before reading its text.
            ASSERT_TRUE(s.AttendsErreur());
            EXPECT_EQ(ErreurDe(s), kMessageLangues);
            EXPECT_EQ(apres, avant);
        } else {
            EXPECT_EQ(ErreurDe(s), "");
            EXPECT_EQ(apres, c.masque);
        }
        StatistiquesSession const stats = s.DonneStatistiques();
        // Slot 7 counts changes of the displayed languages and slot 6 those of the active ones.
        // The count is 1 in refused cases too: a request counts whether or not it takes effect.
        EXPECT_EQ(stats.nbActions[c.aAfficher ? 7 : 6], 1u);
    }
}

// Sends back to the session the two masks it already has and expects no event and no new document
// version.
TEST_F(SessionFixture, LeMasqueDejaEnVigueurNeFaitRien)
{
    HoteCorrecteurEssai &s = Session();
    s.Appliquer(Initialisation({N(u"Le chat dort.")}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    uint32_t const actives = SurFil(s, [](CorrecteurAsync::Etat &e) { return e.ctrlCorr->DonneLanguesActives(); });
    // Drops what the first analysis recorded, so that the emptiness check below concerns the two
    // requests alone.
    s.Vide();
    s.ChangerLanguesActives(actives);
    s.ChangerLanguesAAfficher(SurFil(s, [](CorrecteurAsync::Etat &e) { return e.ctrlCorr->DonneLanguesAAfficher(); }));
    // Without this wait the check could pass simply because the requests had not been handled yet.
    s.AttendsFinTraitements();
    EXPECT_TRUE(s.Evenements().empty());
    EXPECT_EQ(s.DonneVersionDocument(), 1u);
}

// The language bits of each character of each filtered zone: 'f', 'e' or '.'.
std::vector<std::string> Langues(HoteCorrecteurEssai &s)
{
    // Reads the filtered text, where forced languages are written, and gives one string per zone
    // with one letter per character.
    return SurFil(s, [](CorrecteurAsync::Etat &e) {
        std::vector<std::string> r;
        for (ZoneACorriger const &z : e.texteFiltray.Zones) {
            std::string l;
            for (std::size_t i = 0; i < z.Texte.Longueur(); ++i) {
                // 0x1C0 keeps the three bits 0x40, 0x80 and 0x100. Only 0x40 alone, 0x80 alone or
                // none of them has a letter; a mix such as 0xC0 gives '?', which matches no
                // expected string.
                unsigned const a = z.Texte.AttributsAPosition(i, nullptr, nullptr) & 0x1C0;
                l += a == 0x40 ? 'f' : a == 0x80 ? 'e' : a == 0 ? '.' : '?';
            }
            r.push_back(l);
        }
        return r;
    });
}

// Applies one or more forced languages in turn and compares the language of every character after
// each step. Steps of one case add up, since they act on the same session.
TEST_F(SessionFixture, ForcerLangueSurLesZones)
{
    // Zone 0 holds [0, 13], zone 1 [15, 32].
    std::vector<nbk::ChaineN> const zones = {N(u"Le chat dort."), N(u"We will see them.")};
    // Bounds are document positions and the end is excluded: [10, 25] covers characters 10 to 12
    // of zone 0, then 25 - 15 = 10 characters of zone 1.
    auto const intervalle = [](int32_t a, int32_t b) {
        return std::optional<IntervalleDocument>(IntervalleDocument{Coord1D(a), Coord1D(b)});
    };
    // An absent interval means the whole text, and eLangue{} removes the forced language. In the
    // second case, [12, 20] clears character 12 of zone 0 and the first five of zone 1, leaving
    // two and five English characters.
    struct Etape {
        eLangue langue;
        std::optional<IntervalleDocument> intervalle;
        std::vector<std::string> attendu;
    };
    struct Cas {
        char const *nom;
        std::vector<Etape> etapes;
    } const cas[] = {
        {"anglais sur deux zones",
         {{eLangue::Anglais, intervalle(10, 25), {"..........eee", "eeeeeeeeee......."}}}},
        {"puis retirée",
         {{eLangue::Anglais, intervalle(10, 25), {"..........eee", "eeeeeeeeee......."}},
          {eLangue{}, intervalle(12, 20), {"..........ee.", ".....eeeee......."}}}},
        {"tout le texte", {{eLangue::Francais, std::nullopt, {"fffffffffffff", "fffffffffffffffff"}}}},
        {"une zone, vide", {{eLangue::Anglais, intervalle(3, 3), {".............", "................."}}}},
        {"fin de zone comprise", {{eLangue::Anglais, intervalle(15, 32), {".............", "eeeeeeeeeeeeeeeee"}}}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        HoteCorrecteurEssai &s = Session();
        s.Appliquer(Initialisation(zones));
        ASSERT_TRUE(s.AttendsFinAnalyse(1));
        uint32_t version = 1;
        for (Etape const &etape : c.etapes) {
            s.ForcerLangue(etape.langue, etape.intervalle);
            // Each request opens a new version, even the empty interval [3, 3] that changes no
            // character, so the wait below needs this count kept in step.
            ++version;
            // Checked before waiting for the analysis: the language must already be in the
            // filtered text once the request has been handled.
            EXPECT_EQ(Langues(s), etape.attendu);
            ASSERT_TRUE(s.AttendsFinAnalyse(version));
        }
        EXPECT_EQ(ErreurDe(s), "");
        // The document's own text carries no forced language.
        EXPECT_EQ(SurFil(s, [](CorrecteurAsync::Etat &e) {
                      // Position 11 lies inside [10, 25] and outside the later [12, 20], so in the
                      // first two cases it is still English in the filtered text while it must
                      // stay unmarked here.
                      return e.texteACorriger.Zones[0].Texte.AttributsAPosition(11, nullptr, nullptr) & 0x1C0u;
                  }),
                  0u);
        EXPECT_EQ(s.DonneStatistiques().nbActions[17], c.etapes.size());
    }
}

// Each bound must fall within a zone, and the end may not come before the start. The message names
// the bound at fault and repeats the value received.
TEST_F(SessionFixture, ForcerLangueRefuseLesBornesHorsDesZones)
{
    // With zones [0, 13] and [15, 32], position 14 belongs to neither and 33 is past the end. When
    // both bounds are valid but reversed, the message speaks of the interval and gives its end,
    // whether in the same zone (20, 16) or an earlier one (20, 5).
    struct Cas {
        char const *nom;
        int32_t debut;
        int32_t fin;
        std::string message;
    } const cas[] = {
        {"fin dans l'écart", 3, 14,
         "La borne de fin de l'intervalle dont on veut changer la langue est invalide dans le texte courant "
         "(valeur reçue: 14).\n"},
        {"début dans l'écart", 14, 20,
         "La borne de début de l'intervalle dont on veut changer la langue est invalide dans le texte courant "
         "(valeur reçue: 14).\n"},
        {"début négatif", -1, 20,
         "La borne de début de l'intervalle dont on veut changer la langue est invalide dans le texte courant "
         "(valeur reçue: -1).\n"},
        {"fin après le texte", 0, 33,
         "La borne de fin de l'intervalle dont on veut changer la langue est invalide dans le texte courant "
         "(valeur reçue: 33).\n"},
        {"fin avant le début", 20, 16,
         "L'intervalle dont on veut changer la langue est invalide dans le texte courant (valeur reçue: 16).\n"},
        {"zone de fin avant celle du début", 20, 5,
         "L'intervalle dont on veut changer la langue est invalide dans le texte courant (valeur reçue: 5).\n"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        HoteCorrecteurEssai &s = Session();
        s.Appliquer(Initialisation({N(u"Le chat dort."), N(u"We will see them.")}));
        ASSERT_TRUE(s.AttendsFinAnalyse(1));
        s.Appliquer(actions::ForcerLangue{eLangue::Anglais, IntervalleDocument{Coord1D(c.debut), Coord1D(c.fin)}});
        ASSERT_TRUE(s.AttendsErreur());
        EXPECT_EQ(ErreurDe(s), c.message);
        // A refused request changes nothing.
        EXPECT_EQ(Langues(s), (std::vector<std::string>{".............", "................."}));
        // The version stays at 1, whereas an accepted request raises it even when its interval is
        // empty.
        EXPECT_EQ(s.DonneVersionDocument(), 1u);
    }
}

// Follows the three flags through five interface states and checks that detections held back under
// mode 1 go out at the first change to mode 0, and not again afterwards.
TEST_F(SessionFixture, LEtatDInterfaceEnvoieUneFoisLesDetectionsRetenues)
{
    HoteCorrecteurEssai &s = Session();
    actions::Initialiser init = Initialisation({N(u"Le chat dort.")});
    // Starting in mode 1 keeps the sending off, so the entries placed below stay withheld until
    // the test changes the mode.
    init.etatInterface = Etat(1, N(u""));
    s.Appliquer(init);
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    // Two withheld sentences, in the order of their identifiers.
    Uuid a{}, b{};
    a.data[0] = 1;
    b.data[0] = 2;
    SurFil(s, [&](CorrecteurAsync::Etat &e) {
        // Removes whatever the analysis left waiting, so that exactly two entries remain. b is
        // inserted before a: receiving a first then shows that the order comes from the
        // identifiers and not from insertion.
        e.detectionsComplementairesEnAttente.clear();
        e.detectionsComplementairesEnAttente[b].idPhrase = b;
        e.detectionsComplementairesEnAttente[a].idPhrase = a;
        return 0;
    });
    struct Drapeaux {
        bool envoi, logique, rechercheLibre;
        bool operator==(Drapeaux const &) const = default;
    };
    // Reads the three flags together in one pass on the strand, so they belong to the same moment.
    auto const drapeaux = [&] {
        return SurFil(s, [](CorrecteurAsync::Etat &e) {
            return Drapeaux{e.envoiDetectionsPrismes, e.prismeLogiqueAffichay, e.prismeRechercheLibreAffichay};
        });
    };
    EXPECT_EQ(drapeaux(), (Drapeaux{false, false, false}));
    Filtre const *logique = Prisme::FiltreLogique();
    Filtre const *rechercheLibre = Prisme::FiltreRechercheLibre();
    ASSERT_NE(logique, nullptr);
    ASSERT_NE(rechercheLibre, nullptr);
    s.Vide();

    // A state of another kind sends nothing, even showing the logic prism.
    s.ChangerEtatInterface(Etat(1, logique->DonneIdUnique()));
    EXPECT_EQ(drapeaux(), (Drapeaux{false, false, false}));
    // The free search flag follows its filter even in mode 1, unlike the logic flag, which stayed
    // false above for the logic filter.
    s.ChangerEtatInterface(Etat(1, rechercheLibre->DonneIdUnique()));
    EXPECT_EQ(drapeaux(), (Drapeaux{false, false, true}));
    EXPECT_TRUE(s.DeType<ev::DetectionsComplementaires>().empty());

    // Ready: the withheld detections go once, in one batch.
    s.ChangerEtatInterface(Etat(0, logique->DonneIdUnique()));
    EXPECT_EQ(drapeaux(), (Drapeaux{true, true, false}));
    s.ChangerEtatInterface(Etat(0, N(u"autre")));
    EXPECT_EQ(drapeaux(), (Drapeaux{true, false, false}));
    // Another kind never switches the sending off.
    s.ChangerEtatInterface(Etat(2, N(u"autre")));
    EXPECT_EQ(drapeaux(), (Drapeaux{true, false, false}));
    // Read after a second state in mode 0 and one in mode 2, so a size of two also proves that
    // neither sent the batch again.
    std::vector<ev::DetectionsComplementaires> const envoyees = s.DeType<ev::DetectionsComplementaires>();
    ASSERT_EQ(envoyees.size(), 2u);
    EXPECT_EQ(envoyees[0].idPhrase, a);
    EXPECT_EQ(envoyees[1].idPhrase, b);
    EXPECT_TRUE(SurFil(s, [](CorrecteurAsync::Etat &e) { return e.detectionsComplementairesEnAttente.empty(); }));
    StatistiquesSession const stats = s.DonneStatistiques();
    // The five calls to ChangerEtatInterface have a counter of their own; slot 4 of nbActions
    // stays at zero.
    EXPECT_EQ(stats.nbActionsEtatInterface, 5u);
    EXPECT_EQ(stats.nbActions[4], 0u);
    EXPECT_EQ(ErreurDe(s), "");
}

// The same change is sent once as an action and once through the host's method; both must end in
// slot 8, hence the count of 2.
TEST_F(SessionFixture, LesOptionsDeRechercheSontComptees)
{
    HoteCorrecteurEssai &s = Session();
    s.Appliquer(Initialisation({N(u"Le chat dort.")}));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.Appliquer(actions::ChangerOptionsRechercheLinguistique{});
    s.ChangerOptionsRechercheLinguistique(OptionsRechercheLinguistique{});
    s.AttendsFinTraitements();
    EXPECT_EQ(s.DonneStatistiques().nbActions[8], 2u);
    EXPECT_EQ(ErreurDe(s), "");
}

} // namespace
} // namespace sessionessai
