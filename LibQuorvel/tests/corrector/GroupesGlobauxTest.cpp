// The text-wide groups that the fixture modules' scripted words feed: the
// incoherence groups of a word written in two or three accepted spellings,
// their unification on one variant, and the words and etymology prisms of
// scripted prism words with origins.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/tests/corrector/SessionFixture.h"
#include "LibQuorvel/tests/hote/ActionsCorrectionEssai.h"
#include "libparlance/definitions/JeuDeVariantesImpl.h"
#include "libparlance/models/MotPourPrismeMotsImpl.h"
#include "libparlance/tests/fixture/MotsScriptes.h"
#include "libparlance/tests/fixture/PhraseNeutre.h"
#include "libparlance/results/Incoherences.h"

namespace {

using namespace sessionessai;
namespace ev = correcteur::async::evenements;
using correcteur::analyse::DetectionGlobale;
using correcteur::incremental::VarianteIncoherence;
using namespace std::chrono_literals;

// The key of one word's variants.
struct CleScriptee : correcteur::incremental::CleIncoherence {
    // Keys are compared by number alone. Two keys with the same number precede neither each other,
    // so they count as the same word.
    explicit CleScriptee(int n) : numero(n) {}
    bool Precede(CleIncoherence const &autre) const override
    {
        // The cast is unchecked: it relies on every key met in a session being a CleScriptee,
        // which holds as long as the tests here create no other kind.
        return numero < static_cast<CleScriptee const &>(autre).numero;
    }
    int numero;
};

// A spelling of a set that the incoherence computation also knows.
struct VarianteScriptee : VarianteMinimale, VarianteIncoherence {
    // The same form is given twice to the base, and the rank goes both to the base and to this
    // class, so the set and the incoherence computation order the spellings alike.
    VarianteScriptee(JeuDeVariantesImpl *jeu, char16_t const *forme, CleScriptee const *cle, int rang)
        : VarianteMinimale(jeu, N(forme), N(forme), rang, 0), cle(cle), rang(rang)
    {
    }
    // Spellings that return the same key are treated as variants of one word; the three spellings
    // of the fixture share one.
    correcteur::incremental::CleIncoherence const *DonneCle() const override { return cle; }
    bool Precede(VarianteIncoherence const &autre) const override
    {
        return rang < static_cast<VarianteScriptee const &>(autre).rang;
    }
    // Not owned: the key has to outlive the spelling.
    CleScriptee const *cle;
    int rang;
};

// Keeps the events of one kind in the order they were sent. The tests use 0 for variant groups, 2
// for words and etymology, 3 for language spans and 4 for the linguistic search, so events of
// other kinds do not disturb their counts.
template <class T>
std::vector<T> DeGenre(std::vector<T> const &evenements, int32_t genre)
{
    std::vector<T> r;
    for (T const &e : evenements)
        if (e.typeDetections == genre)
            r.push_back(e);
    return r;
}

// Joins the detections of several events into one list in sending order. Tests rely on that order
// when they take the first one as the group.
std::vector<DetectionGlobale> Detections(std::vector<ev::NouvellesDetectionsGlobales> const &n)
{
    std::vector<DetectionGlobale> r;
    for (auto const &e : n)
        r.insert(r.end(), e.detections.begin(), e.detections.end());
    return r;
}

// Empty when no error was recorded, which the tests read as success; otherwise the latest message.
std::string ErreurDe(HoteCorrecteurEssai &s)
{
    std::vector<ev::Erreur> const erreurs = s.DeType<ev::Erreur>();
    return erreurs.empty() ? std::string() : erreurs.back().erreur;
}

// A session over the zones, analysed to its first end of analysis.
class SessionOuverte : public SessionFixture {
protected:
    // Rules must be in place before this call, which is why the derived fixtures add theirs in
    // SetUp. On return the first version is analysed and its events can be read.
    HoteCorrecteurEssai &Ouvre(std::vector<nbk::ChaineN> zones)
    {
        HoteCorrecteurEssai &s = Session();
        s.Appliquer(Initialisation(std::move(zones)));
        EXPECT_TRUE(s.AttendsFinAnalyse(1));
        s.AttendsFinTraitements();
        return s;
    }
};

// Scripts three words whose answers point into this fixture's own fields: types says which
// spelling each written form is, graphies how the word is written in each of the three. The
// session reads both through pointers while it analyses, so neither may be moved or emptied during
// a test.
class Variantes : public SessionOuverte {
protected:
    // "clef", "clé" and "cle" are three spellings of one word; each is written
    // in the other two as the map says.
    void SetUp() override
    {
        SessionFixture::SetUp();
        // The pairs hold pointers to the literals and to the fields, so types ends up with exactly
        // one spelling for each form.
        for (auto const &[forme, v] : {std::pair{u"clef", &clef}, std::pair{u"clé", &cleAccent}, std::pair{u"cle", &cle}}) {
            types[forme] = {v};
            fixture::RegleScriptee r;
            r.mot = forme;
            r.genre = fixture::GenreRegle::MotReglable;
            // The form is copied into the capture as f, since a structured binding can't be
            // captured in C++17. The look-up happens when the word is analysed; std::map keeps its
            // elements in place, so the address handed out stays valid.
            r.reponsesMot = [this, f = forme](fixture::InfoMotReglable &m) {
                m.typesIncoherence = &types.at(f);
                m.variantes = &graphies;
            };
            fixture::ModuleFixtureFR().reglesAnalyse.push_back(r);
        }
        // Filled after the rules, which is early enough: they hold only its address and read it
        // once a session analyses.
        graphies = {{&clef, N(u"clef")}, {&cleAccent, N(u"clé")}, {&cle, N(u"cle")}};
    }

    // Looks for the variant's own detection by canonical form, passing over groups and
    // occurrences, whose attributes are of another kind. The result points into the given list,
    // which must stay alive; it is null when the spelling is absent.
    static DetectionGlobale const *VarianteDeForme(std::vector<DetectionGlobale> const &d, char16_t const *forme)
    {
        for (DetectionGlobale const &x : d)
            if (auto const *a = std::get_if<correcteur::analyse::AttributsVariante>(&x.attributsSupplementaires))
                if (a->formeCanonique == N(forme))
                    return &x;
        return nullptr;
    }

    // One key for all three spellings makes them one word; it and the set are declared before the
    // spellings that take their addresses.
    CleScriptee cleMot{1};
    JeuDeVariantesImpl jeu{eLangue::Francais, 12, 1, N(u"clé")};
    // The ranks 1, 2 and 3 fix the order clef, clé, cle.
    VarianteScriptee clef{&jeu, u"clef", &cleMot, 1};
    VarianteScriptee cleAccent{&jeu, u"clé", &cleMot, 2};
    VarianteScriptee cle{&jeu, u"cle", &cleMot, 3};
    // Keyed by the form as written in the text; holds that form's own spelling, not the
    // alternatives.
    std::map<std::u16string, std::vector<VarianteIncoherence const *>> types;
    // All the spellings with their text; the three words share this one map.
    std::map<VarianteIncoherence const *, nbk::ChaineN> graphies;
};

// Two spellings in one text give a tree of three levels: the group, a variant for each spelling,
// and under each variant its occurrences, linked by idParent.
TEST_F(Variantes, DeuxGraphiesFontUnGroupeDontChaqueOccurrenceEstSousSaVariante)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort sur la clef. Il dit oui sur la clé.")});
    std::vector<ev::NouvellesDetectionsGlobales> const n = DeGenre(s.DeType<ev::NouvellesDetectionsGlobales>(), 0);
    // One event per detection, the group's first.
    ASSERT_EQ(n.size(), 5u);
    for (auto const &e : n)
        EXPECT_EQ(e.detections.size(), 1u);
    std::vector<DetectionGlobale> const d = Detections(n);
    // The group is sent before its members, so that a parent is known by the time a child names
    // it.
    DetectionGlobale const &groupe = d[0];
    EXPECT_FALSE(groupe.idParent);
    EXPECT_EQ(std::get<correcteur::analyse::AttributsTypeErreur>(groupe.attributsSupplementaires).typeErreur,
              correcteur::analyse::TypeErreur{1});
    struct Cas {
        char16_t const *forme;
        int32_t debut; // in its sentence
    };
    // Starts are counted in each sentence. "clé" is at 18 of the second sentence, which itself
    // starts at 26 in the document.
    for (Cas const c : {Cas{u"clef", 20}, Cas{u"clé", 18}}) {
        DetectionGlobale const *v = VarianteDeForme(d, c.forme);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->idParent, groupe.id);
        // Only the leaves carry a position; a variant merely gathers its occurrences.
        EXPECT_FALSE(v->occurrence);
        EXPECT_EQ(std::get<correcteur::analyse::AttributsVariante>(v->attributsSupplementaires).titre, N(c.forme));
        std::vector<DetectionGlobale> occurrences;
        for (DetectionGlobale const &x : d)
            if (x.idParent == v->id)
                occurrences.push_back(x);
        ASSERT_EQ(occurrences.size(), 1u);
        ASSERT_TRUE(occurrences[0].occurrence);
        // In the sentence's own text, the second sentence as well.
        EXPECT_EQ(occurrences[0].occurrence->intervalle,
                  (correcteur::analyse::Intervalle<char>{c.debut, c.debut + int32_t(std::u16string(c.forme).size())}));
        EXPECT_FALSE(occurrences[0].ignorer);
    }
    EXPECT_EQ(ErreurDe(s), "");
}

// Unifying on "clef" must rewrite the other spelling, withdraw the group, and make the identifier
// that was just used worthless.
TEST_F(Variantes, LUnificationReecritToutEnUneModificationEtLeGroupeDisparait)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort sur la clef. Il dit oui sur la clé.")});
    std::vector<DetectionGlobale> const d = Detections(DeGenre(s.DeType<ev::NouvellesDetectionsGlobales>(), 0));
    DetectionGlobale const *clefDetection = VarianteDeForme(d, u"clef");
    ASSERT_NE(clefDetection, nullptr);
    // Both identifiers are taken from the first analysis, before the recorded events are cleared.
    Uuid const idClef = clefDetection->id;
    Uuid const idGroupe = d.at(0).id;
    // Forgets the first analysis, so everything read below was caused by the unification.
    s.Vide();
    uint32_t const version = s.DonneVersionDocument();
    s.UnifierAvecVariante(idClef);
    ASSERT_TRUE(s.AttendsFinAnalyse(version + 1, 30s));
    s.AttendsFinTraitements();

    std::vector<ev::ModificationDocument> const m = s.DeType<ev::ModificationDocument>();
    ASSERT_EQ(m.size(), 1u);
    // A single change: the occurrence already written "clef" is left out. With "clé" at 26 + 18 =
    // 44 and three letters long, the change covers 44 to 47.
    ASSERT_EQ(m[0].changements.size(), 1u);
    // "clé" at 44 in the document.
    EXPECT_EQ(m[0].changements[0].intervalle.first, Coord1D(44));
    EXPECT_EQ(m[0].changements[0].intervalle.second, Coord1D(47));
    EXPECT_EQ(m[0].changements[0].texte, N(u"clef"));
    EXPECT_EQ(m[0].changements[0].texteOriginal, N(u"clé"));
    EXPECT_EQ(s.DonneZonesBloquant(), (std::vector<nbk::ChaineN>{N(u"Le chat dort sur la clef. Il dit oui sur la clef.")}));

    // The inconsistency is gone: the group leaves the client, and nothing of it
    // comes back with the new analysis.
    std::vector<ev::SuppressionDetectionsGlobales> const sup = DeGenre(s.DeType<ev::SuppressionDetectionsGlobales>(), 0);
    ASSERT_FALSE(sup.empty());
    // The group's identifier alone is sent; its variants and occurrences go with it and are not
    // listed.
    EXPECT_EQ(sup.back().detections, (std::vector<Uuid>{idGroupe}));
    EXPECT_TRUE(DeGenre(s.DeType<ev::NouvellesDetectionsGlobales>(), 0).empty());
    EXPECT_EQ(ErreurDe(s), "");

    // The variant's identifier is stale now: its unification fails.
    uint32_t const apres = s.DonneVersionDocument();
    s.UnifierAvecVariante(idClef);
    ASSERT_TRUE(s.AttendsErreur(30s));
    EXPECT_EQ(ErreurDe(s), "L'identificateur ne correspond pas à une variante.");
    // The failed request still moves the version by one, as a unification opens its version before
    // it looks up the variant.
    EXPECT_EQ(s.DonneVersionDocument(), apres + 1);
}

TEST_F(Variantes, UneVarianteInconnueFinitLaSessionSansToucherAuTexte)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort sur la clef. Il dit oui sur la clé.")});
    Uuid inconnue{};
    // A non-zero byte keeps the identifier different from the nil one.
    inconnue.data[3] = 0x5a;
    uint32_t const version = s.DonneVersionDocument();
    s.UnifierAvecVariante(inconnue);
    ASSERT_TRUE(s.AttendsErreur(30s));
    EXPECT_EQ(ErreurDe(s), "L'identificateur ne correspond pas à une variante.");
    EXPECT_EQ(s.DonneVersionDocument(), version + 1);
    // The version moved, yet no change of text was announced: opening a version and modifying the
    // document are separate steps.
    EXPECT_TRUE(s.DeType<ev::ModificationDocument>().empty());
    // Slot 27 counts the unification requests, and a refused one is included.
    EXPECT_EQ(s.DonneStatistiques().nbActions[27], 1u);
}

// With three spellings the group outlives the loss of one, so only the variant is withdrawn; with
// two it would be the whole group, as a later test shows.
TEST_F(Variantes, LaDerniereOccurrenceDUneVarianteSurTroisNEnleveQueCetteVariante)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort sur la clef. Il dit oui sur la clé. Le chat dort sur la cle.")});
    std::vector<DetectionGlobale> const d = Detections(DeGenre(s.DeType<ev::NouvellesDetectionsGlobales>(), 0));
    // 1 group + 3 variants + 3 occurrences = 7.
    ASSERT_EQ(d.size(), 7u) << "the group, three variants and their occurrences";
    DetectionGlobale const *cleSansAccent = VarianteDeForme(d, u"cle");
    ASSERT_NE(cleSansAccent, nullptr);
    // cleSansAccent points into d, a copy of the detections, so clearing the session's events does
    // not invalidate it.
    s.Vide();
    uint32_t const version = s.DonneVersionDocument();
    // "cle" becomes "tapis".
    s.RemplacerTexte(DiffDe(69, 72, N(u"tapis"), N(u"cle")));
    ASSERT_TRUE(s.AttendsFinAnalyse(version + 1, 30s));
    s.AttendsFinTraitements();
    std::vector<ev::SuppressionDetectionsGlobales> const sup = DeGenre(s.DeType<ev::SuppressionDetectionsGlobales>(), 0);
    ASSERT_EQ(sup.size(), 1u);
    // The variant's last occurrence is not listed beside it: removing the parent is enough for the
    // client.
    EXPECT_EQ(sup[0].detections, (std::vector<Uuid>{cleSansAccent->id}));
    // Unifying with the variant that left fails.
    s.UnifierAvecVariante(cleSansAccent->id);
    ASSERT_TRUE(s.AttendsErreur(30s));
    EXPECT_EQ(ErreurDe(s), "L'identificateur ne correspond pas à une variante.");
}

// Replacing "clé" leaves one spelling, which is no longer an incoherence. The client gets the
// group's identifier only, but the session must forget both variants, including "clef", which is
// still in the text.
TEST_F(Variantes, LaFinDUnGroupeNEnvoieQueSonIdentifiantEtVideLaTable)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort sur la clef. Il dit oui sur la clé.")});
    Uuid const idGroupe = Detections(DeGenre(s.DeType<ev::NouvellesDetectionsGlobales>(), 0)).at(0).id;
    // The table holds the variants that can be unified, two here. It is read through
    // SurFilCorrecteur because it belongs to the session's own state.
    EXPECT_EQ(hoteessai::SurFilCorrecteur(s, [&] { return CorrecteurAsyncHelper::EtatDe(s).tableVariantes.size(); }),
              2u);
    s.Vide();
    uint32_t const version = s.DonneVersionDocument();
    s.RemplacerTexte(DiffDe(44, 47, N(u"tapis"), N(u"clé")));
    ASSERT_TRUE(s.AttendsFinAnalyse(version + 1, 30s));
    s.AttendsFinTraitements();
    std::vector<ev::SuppressionDetectionsGlobales> const sup = DeGenre(s.DeType<ev::SuppressionDetectionsGlobales>(), 0);
    ASSERT_EQ(sup.size(), 1u);
    EXPECT_EQ(sup[0].detections, (std::vector<Uuid>{idGroupe}));
    EXPECT_EQ(hoteessai::SurFilCorrecteur(s, [&] { return CorrecteurAsyncHelper::EtatDe(s).tableVariantes.size(); }),
              0u);
}

// Calls the group callbacks directly with a spelling the session never met. Additions and removals
// that match nothing must pass without an event and without ending the session.
TEST_F(Variantes, UneOccurrenceOuUnRetraitInconnusSontIgnores)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort.")});
    s.Vide();
    // A new context that knows no group, on a text without any of the scripted spellings, so that
    // nothing can match by chance.
    auto contexte = std::make_shared<ContexteGroupeIncoherences>();
    hoteessai::SurFilCorrecteur(s, [&] {
        correcteur::incremental::TypeIncoherence t{&clef, {}};
        correcteur::incremental::OccurrenceIncoherence o;
        CorrecteurAsyncHelper::DonneCallbackAjouterOccurrenceVariante(&s, contexte)(t, o);
        CorrecteurAsyncHelper::DonneCallbackEnleverOccurrenceVariante(&s, contexte)(t, o);
        CorrecteurAsyncHelper::DonneCallbackEnleverVariante(&s, contexte)(t);
        // The value has no meaning; it only gives the helper a result to hand back.
        return 0;
    });
    s.AttendsFinTraitements();
    EXPECT_TRUE(s.DeType<ev::NouvellesDetectionsGlobales>().empty());
    EXPECT_TRUE(s.DeType<ev::SuppressionDetectionsGlobales>().empty());
    EXPECT_EQ(ErreurDe(s), "");
}

// ---- Words and etymology prisms ----

class PrismesMots : public SessionOuverte {
protected:
    // Writes the two numbers low byte first, langue in octets 6 and 7 and naissance in 8 and 9,
    // and leaves the rest zero. For 1200, which is 0x04b0, octet 8 gets 0xb0 and octet 9 gets
    // 0x04.
    static InfoMot::Etymologie Origine(uint16_t langue, uint16_t naissance)
    {
        InfoMot::Etymologie e{};
        e.octets[6] = static_cast<uint8_t>(langue & 0xff);
        e.octets[7] = static_cast<uint8_t>(langue >> 8);
        e.octets[8] = static_cast<uint8_t>(naissance & 0xff);
        e.octets[9] = static_cast<uint8_t>(naissance >> 8);
        return e;
    }

    void SetUp() override
    {
        SessionFixture::SetUp();
        // "chat" is listed in the words prism; "cuisine" only has origins.
        Regle(u"chat", [this](fixture::InfoMotReglable &m) { m.motPrisme = &chat; });
        // With pourPrismeMots off, "cuisine" stays out of the words prism and appears through its
        // origins alone, which keeps the two kinds of detection apart in the tests.
        Regle(u"cuisine", [this](fixture::InfoMotReglable &m) {
            m.pourPrismeMots = false;
            m.motPrisme = &cuisine;
            m.etymologies = &origines;
        });
    }

    // The answers run later, during the analysis, and hold addresses of the fixture's fields; the
    // fixture therefore has to outlive the session's work.
    static void Regle(char16_t const *mot, std::function<void(fixture::InfoMotReglable &)> reponses)
    {
        fixture::RegleScriptee r;
        r.mot = mot;
        r.genre = fixture::GenreRegle::MotReglable;
        r.reponsesMot = std::move(reponses);
        fixture::ModuleFixtureFR().reglesAnalyse.push_back(r);
    }

    // std::get throws when the detection carries another kind of attributes, so callers filter by
    // event kind first. The reference lives as long as the detection it was taken from.
    static correcteur::analyse::AttributsTypePrisme const &Attributs(DetectionGlobale const &d)
    {
        return std::get<correcteur::analyse::AttributsTypePrisme>(d.attributsSupplementaires);
    }

    static constexpr char16_t kDico[] = u"fixture";
    // The numbers 41 and 42 are what tells the two words apart; dictionary, language and category
    // are the same.
    MotPourPrismeMotsImpl chat{kDico, eLangue::Francais, 41, 1, kCategGrossiereNomCommun};
    MotPourPrismeMotsImpl cuisine{kDico, eLangue::Francais, 42, 1, kCategGrossiereNomCommun};
    // Latin, then Latin again (kept once), then Greek.
    std::vector<InfoMot::Etymologie> origines{Origine(3, 1200), Origine(3, 1200), Origine(5, 1300)};
};

// A word of the words prism is announced once, but each occurrence gets a detection of its own
// with no group above it. All of them refer to the one word and to that word's own prism.
TEST_F(PrismesMots, UnMotDuPrismeAUneDetectionParOccurrenceSousSonPrisme)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort. Il dit oui au chat.")});
    std::vector<ev::NouvellesDetectionsGlobales> const n = DeGenre(s.DeType<ev::NouvellesDetectionsGlobales>(), 2);
    // The new words are gathered over all events, since an announcement may come with any of them;
    // a second announcement for the second sentence would show up as a size of 2.
    std::vector<correcteur::analyse::MotPourDetectionsGlobales> mots;
    for (auto const &e : n)
        mots.insert(mots.end(), e.nouveauxMots.begin(), e.nouveauxMots.end());
    ASSERT_EQ(mots.size(), 1u) << "the word is new to the text once";
    EXPECT_EQ(mots[0].categorieGrossiere, int32_t(kCategGrossiereNomCommun));
    EXPECT_EQ(mots[0].langue, eLangue::Francais);
    std::vector<DetectionGlobale> const d = Detections(n);
    ASSERT_EQ(d.size(), 2u);
    std::set<Uuid> phrases;
    for (DetectionGlobale const &x : d) {
        EXPECT_FALSE(x.idParent);
        ASSERT_TRUE(x.occurrence);
        phrases.insert(x.occurrence->idPhrase);
        // Value 1 marks the words prism; the etymology tests look for 2.
        EXPECT_EQ(Attributs(x).valeur, 1);
        EXPECT_EQ(Attributs(x).idMot, mots[0].id);
        EXPECT_EQ(Attributs(x).identPrisme, Attributs(d[0]).identPrisme) << "the word's own prism";
    }
    // Both intervals are relative to their sentence, so the two identifiers are needed to tell the
    // occurrences apart.
    EXPECT_EQ(phrases.size(), 2u);
    EXPECT_EQ(d[0].occurrence->intervalle, (correcteur::analyse::Intervalle<char>{3, 7}));
    // "Il dit oui au " takes 14 characters, so "chat" covers 14 to 18.
    EXPECT_EQ(d[1].occurrence->intervalle, (correcteur::analyse::Intervalle<char>{14, 18}));
    std::string const ident = to_string(Attributs(d[0]).identPrisme);
    // The prism's identifier contains the word's own after an underscore, which makes it
    // particular to that word.
    EXPECT_NE(ident.find("_" + boost::uuids::to_string(mots[0].id)), std::string::npos) << ident;
    EXPECT_EQ(ErreurDe(s), "");
}

// A word with origins is a lone detection while it occurs once, and a group with members from the
// second occurrence on. The test goes from one to two and back, and checks what is withdrawn and
// sent at each turn.
TEST_F(PrismesMots, UneSecondeOccurrenceFaitDUnMotAOriginesUnGroupe)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort sur la cuisine.")});
    std::vector<ev::NouvellesDetectionsGlobales> n = DeGenre(s.DeType<ev::NouvellesDetectionsGlobales>(), 2);
    std::vector<DetectionGlobale> seules;
    Uuid idMot{};
    for (auto const &e : n)
        for (auto const &m : e.nouveauxMots)
            if (m.origines.size() == 2) {
                // Two origins single out "cuisine": three were scripted, but the repeated one is
                // kept once. The expected pairs give naissance first, then langue.
                idMot = m.id;
                EXPECT_EQ(m.origines, (std::vector<correcteur::analyse::Origine>{{1200, 3}, {1300, 5}}));
            }
    // Value 2 selects the etymology detections, leaving out "chat", which comes in the same kind
    // of event with value 1.
    for (DetectionGlobale const &x : Detections(n))
        if (Attributs(x).valeur == 2)
            seules.push_back(x);
    ASSERT_EQ(seules.size(), 1u) << "a lone occurrence, without a group";
    EXPECT_FALSE(seules[0].idParent);
    EXPECT_EQ(Attributs(seules[0]).idMot, idMot);

    // A second sentence brings the second occurrence: the lone detection goes,
    // the group and its two members come.
    s.Vide();
    uint32_t const version = s.DonneVersionDocument();
    // The text is 28 long, so this inserts at its very end; the empty original fits the empty
    // interval.
    s.RemplacerTexte(DiffDe(28, 28, N(u" Il dit oui a la cuisine."), N(u"")));
    ASSERT_TRUE(s.AttendsFinAnalyse(version + 1, 30s));
    s.AttendsFinTraitements();
    std::vector<ev::SuppressionDetectionsGlobales> const sup = DeGenre(s.DeType<ev::SuppressionDetectionsGlobales>(), 2);
    std::vector<Uuid> retires;
    for (auto const &x : sup)
        retires.insert(retires.end(), x.detections.begin(), x.detections.end());
    // Only looked for among the withdrawals: analysing the first sentence again may withdraw other
    // detections too.
    EXPECT_NE(std::find(retires.begin(), retires.end(), seules[0].id), retires.end());
    std::vector<DetectionGlobale> groupe;
    for (DetectionGlobale const &x : Detections(DeGenre(s.DeType<ev::NouvellesDetectionsGlobales>(), 2)))
        if (Attributs(x).valeur == 2)
            groupe.push_back(x);
    // The first sentence, analysed again with the new one, takes its word out
    // and back in (a new word identifier); the group heads both occurrences.
    DetectionGlobale const *tete = nullptr;
    // The head of the group is the one without a position; its members each have one.
    for (DetectionGlobale const &x : groupe)
        if (!x.occurrence)
            tete = &x;
    ASSERT_NE(tete, nullptr);
    int membres = 0;
    for (DetectionGlobale const &x : groupe)
        if (x.idParent == tete->id) {
            // Counted by parent and not by list size, because detections from an intermediate
            // state may also be in the list.
            ++membres;
            EXPECT_EQ(Attributs(x).idMot, Attributs(*tete).idMot);
            EXPECT_NE(x.id, seules[0].id) << "a member gets a new identifier";
        }
    EXPECT_EQ(membres, 2);
    EXPECT_EQ(ErreurDe(s), "");

    // The second sentence goes: the group dissolves into a lone detection.
    s.Vide();
    uint32_t const v2 = s.DonneVersionDocument();
    // Takes out the 25 characters inserted before, from 28 to 53, so the document returns to its
    // first text.
    s.RemplacerTexte(DiffDe(28, 53, N(u""), N(u" Il dit oui a la cuisine.")));
    ASSERT_TRUE(s.AttendsFinAnalyse(v2 + 1, 30s));
    s.AttendsFinTraitements();
    std::vector<Uuid> retires2;
    for (auto const &x : DeGenre(s.DeType<ev::SuppressionDetectionsGlobales>(), 2))
        retires2.insert(retires2.end(), x.detections.begin(), x.detections.end());
    EXPECT_NE(std::find(retires2.begin(), retires2.end(), tete->id), retires2.end());
    std::vector<DetectionGlobale> finales;
    for (DetectionGlobale const &x : Detections(DeGenre(s.DeType<ev::NouvellesDetectionsGlobales>(), 2)))
        if (Attributs(x).valeur == 2)
            finales.push_back(x);
    ASSERT_FALSE(finales.empty());
    // The last one sent describes the final state; earlier ones may come from a step on the way
    // there, so they are not checked.
    EXPECT_FALSE(finales.back().idParent);
    EXPECT_EQ(s.DonneZonesBloquant(), (std::vector<nbk::ChaineN>{N(u"Le chat dort sur la cuisine.")}));
}

// Both occurrences arrive with the same sentence, so the group can be formed before anything is
// sent, and the client never sees a lone detection come and go.
TEST_F(PrismesMots, DeuxOccurrencesDansUnePhraseFontLeGroupeSansRetrait)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"La cuisine dort sur la cuisine.")});
    EXPECT_TRUE(DeGenre(s.DeType<ev::SuppressionDetectionsGlobales>(), 2).empty())
        << "the first occurrence was held back, not sent and withdrawn";
    std::vector<DetectionGlobale> etymologie;
    for (DetectionGlobale const &x : Detections(DeGenre(s.DeType<ev::NouvellesDetectionsGlobales>(), 2)))
        if (Attributs(x).valeur == 2)
            etymologie.push_back(x);
    // The group and its two members, at 3 and at 23 in the sentence. The order of the two members
    // is left open; they must only differ.
    ASSERT_EQ(etymologie.size(), 3u);
    EXPECT_FALSE(etymologie[0].occurrence) << "the group first";
    EXPECT_EQ(etymologie[1].idParent, etymologie[0].id);
    EXPECT_EQ(etymologie[2].idParent, etymologie[0].id);
    EXPECT_NE(etymologie[1].occurrence->intervalle, etymologie[2].occurrence->intervalle);
}

// Exercises two word services directly: the one that prepares a word's result and remembers it,
// and the one that gives a word's lexical field.
TEST_F(PrismesMots, LesServicesDeMotsDonnentLeMotEnTeteDeSonChampEtNeDemandentQuUneFois)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort.")});
    auto const [premier, second, score] = hoteessai::SurFilCorrecteur(s, [&] {
        // The cache is created for this call alone, so the first request can't be answered from an
        // earlier one.
        auto prete = CorrecteurAsyncHelper::DonneFctPreteMotRes(&s, std::make_shared<CacheMotsResultats>());
        sMotPourPrismeMots const cle(&chat);
        // The fixture's controller has no result for the word: the null one
        // is kept, not asked for again.
        InterfaceRovavo_MotResultat *a = prete(cle);
        InterfaceRovavo_MotResultat *b = prete(cle);
        fixture::MotResultatScripte mot(fixture::MotRetenu{u"chat", 3, 7});
        auto const champ = CorrecteurAsyncHelper::DonneFctDonneChampLexical(&s)(mot);
        auto const it = champ.find(mot.DonneIdMot());
        // A missing word would give 0, which fails the comparison with 1.1 below instead of
        // dereferencing the end iterator.
        return std::tuple{a, b, it != champ.end() ? it->second : 0.0f};
    });
    EXPECT_EQ(premier, second);
    // The field includes the word it was asked about, with the score 1.1.
    EXPECT_FLOAT_EQ(score, 1.1f);
    EXPECT_EQ(ErreurDe(s), "");
}


// ---- Language spans and the linguistic search, through their callbacks ----

class LanguesEtRecherche : public SessionOuverte {
protected:
    // The events of the analysis forgotten.
    HoteCorrecteurEssai &Ouvre(std::vector<nbk::ChaineN> zones)
    {
        // Hides the base method and calls it, then clears the events: what the tests read
        // afterwards comes from the callbacks they call themselves.
        HoteCorrecteurEssai &s = SessionOuverte::Ouvre(std::move(zones));
        s.Vide();
        return s;
    }

    // The container's sentences, in text order.
    static std::vector<correcteur::incremental::IterateurPhrases> Phrases(CorrecteurAsync &s)
    {
        // The iterators point into the session's container, so this is called inside
        // SurFilCorrecteur, and they must not be kept once the text may have changed.
        std::vector<correcteur::incremental::IterateurPhrases> r;
        correcteur::incremental::ConteneurTexte const &conteneur =
            CorrecteurAsyncHelper::EtatDe(s).ctrlCorr->DonneConteneurTexte();
        for (auto it = conteneur.DebutTexte(); it != conteneur.FinTexte(); ++it)
            r.push_back(it);
        return r;
    }
};

// Calls the span callbacks as the grouping would. A span is known by its language and its two end
// tokens: reporting it again sends nothing, and removing it sends an event only if it had been
// sent.
TEST_F(LanguesEtRecherche, UnEmpanEnvoyeUneFoisEtRetireSeulementSIlAEteEnvoye)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort. Il dit oui. Le chat dort sur la cuisine.")});
    std::vector<Uuid> idsPhrases;
    hoteessai::SurFilCorrecteur(s, [&] {
        std::vector<correcteur::incremental::IterateurPhrases> const p = Phrases(s);
        // The sentences' identifiers are copied out here, so that the checks after the call need
        // no access to the container.
        for (auto const &it : p)
            idsPhrases.push_back(it.DonnePhrase()->DonneUUID());
        auto [ajoute, retire] = CorrecteurAsyncHelper::DonneCallbacksRegroupementsPrismeLangues(&s);
        // Within the first sentence, reported twice; then over the three.
        RegroupementsPrismeLangues::Intervalle const dans{p.at(0).PremierJeton(), p.at(0).DernierJeton()};
        RegroupementsPrismeLangues::Intervalle const sur{p.at(0).PremierJeton(), p.at(2).DernierJeton()};
        ajoute(eLangue::Anglais, dans);
        ajoute(eLangue::Anglais, dans);
        ajoute(eLangue::Anglais, sur);
        // Never added: nothing; then the span within the sentence goes.
        retire(eLangue::Francais, dans);
        retire(eLangue::Anglais, dans);
        retire(eLangue::Anglais, dans);
        return 0;
    });
    s.AttendsFinTraitements();
    std::vector<ev::NouvellesDetectionsGlobales> const n = DeGenre(s.DeType<ev::NouvellesDetectionsGlobales>(), 3);
    // Three additions, two events: the repeated span was dropped.
    ASSERT_EQ(n.size(), 2u);
    ASSERT_EQ(idsPhrases.size(), 3u);
    DetectionGlobale const &dans = n[0].detections.at(0);
    DetectionGlobale const &sur = n[1].detections.at(0);
    ASSERT_TRUE(dans.occurrenceMultiphrase);
    ASSERT_TRUE(sur.occurrenceMultiphrase);
    // A span may cross sentences, so it uses the multi-sentence form even when it lies within one;
    // the plain occurrence stays empty.
    EXPECT_FALSE(dans.occurrence);
    EXPECT_EQ(dans.occurrenceMultiphrase->borneDebut, (correcteur::analyse::BorneMultiphrase{idsPhrases[0], 0}));
    EXPECT_EQ(dans.occurrenceMultiphrase->borneFin.idPhrase, idsPhrases[0]);
    EXPECT_EQ(sur.occurrenceMultiphrase->borneDebut.idPhrase, idsPhrases[0]);
    // The span starts in the first sentence and ends in the third. The second is implied and not
    // named.
    EXPECT_EQ(sur.occurrenceMultiphrase->borneFin.idPhrase, idsPhrases[2]);
    auto const &attributs = std::get<correcteur::analyse::AttributsTypePrisme>(dans.attributsSupplementaires);
    EXPECT_EQ(attributs.valeur, 4);
    EXPECT_EQ(attributs.langue, eLangue::Anglais);
    std::string const ident = to_string(attributs.identPrisme);
    // The last three characters are the language's suffix, here for English.
    EXPECT_EQ(ident.substr(ident.size() - 3), "_en") << ident;
    std::vector<ev::SuppressionDetectionsGlobales> const sup = DeGenre(s.DeType<ev::SuppressionDetectionsGlobales>(), 3);
    // Of three removals only one counts: French was never added under that span, and the second
    // English one finds it already gone.
    ASSERT_EQ(sup.size(), 1u);
    EXPECT_EQ(sup[0].detections, (std::vector<Uuid>{dans.id}));
    EXPECT_EQ(ErreurDe(s), "");
}

// All results of one sentence travel in a single event and leave in a single withdrawal, unlike
// the other kinds of detection here, which come one to an event.
TEST_F(LanguesEtRecherche, LaRechercheEnvoieUnEvenementParPhraseEtLesRetireEnsemble)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort sur la cuisine. Il dit oui.")});
    Uuid idPhrase{};
    hoteessai::SurFilCorrecteur(s, [&] {
        std::vector<correcteur::incremental::IterateurPhrases> const p = Phrases(s);
        idPhrase = p.at(0).DonnePhrase()->DonneUUID();
        auto [resultats, oubli, appliquee] = CorrecteurAsyncHelper::DonneCallbacksRechercheLinguistiqueIncrementale(&s);
        // Given out of order on purpose; the set sorts them, and the detections must come out as
        // 3, 13, 20.
        RechercheLinguistiqueIncrementale::Intervalles const trouves{{20, 27}, {3, 7}, {13, 16}};
        resultats(p.at(0), trouves, N(u"v7"));
        // A sentence without results: nothing; then the first one's three.
        oubli(p.at(1));
        // The first call withdraws the three results; the repeat finds none left and sends
        // nothing, so one withdrawal is expected in all.
        oubli(p.at(0));
        oubli(p.at(0));
        // Both forms are reported to the client: a search with its version, then the absence of a
        // search, which gives an event without a version.
        appliquee(N(u"v7"));
        appliquee(std::nullopt);
        return 0;
    });
    s.AttendsFinTraitements();
    std::vector<ev::NouvellesDetectionsGlobales> const n = DeGenre(s.DeType<ev::NouvellesDetectionsGlobales>(), 4);
    ASSERT_EQ(n.size(), 1u);
    ASSERT_EQ(n[0].detections.size(), 3u);
    std::vector<correcteur::analyse::Intervalle<char>> intervalles;
    for (DetectionGlobale const &d : n[0].detections) {
        ASSERT_TRUE(d.occurrence);
        EXPECT_EQ(d.occurrence->idPhrase, idPhrase);
        intervalles.push_back(d.occurrence->intervalle);
        auto const &a = std::get<correcteur::analyse::AttributsTypePrisme>(d.attributsSupplementaires);
        EXPECT_EQ(a.valeur, 6);
        // The version label given with the results returns in every detection, which lets the
        // client tie them to a search.
        EXPECT_EQ(a.versionRecherche, N(u"v7"));
        EXPECT_FALSE(d.idParent);
    }
    // In the set's order.
    EXPECT_EQ(intervalles, (std::vector<correcteur::analyse::Intervalle<char>>{{3, 7}, {13, 16}, {20, 27}}));
    std::vector<ev::SuppressionDetectionsGlobales> const sup = DeGenre(s.DeType<ev::SuppressionDetectionsGlobales>(), 4);
    ASSERT_EQ(sup.size(), 1u);
    EXPECT_EQ(sup[0].detections.size(), 3u);
    // The withdrawal names the identifiers that were sent, starting with the same one.
    EXPECT_EQ(sup[0].detections[0], n[0].detections[0].id);
    std::vector<ev::RechercheLinguistiqueAppliquee> const a = s.DeType<ev::RechercheLinguistiqueAppliquee>();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].versionRecherche, N(u"v7"));
    EXPECT_FALSE(a[1].versionRecherche);
}

// A search that can match nothing is still acknowledged, so a client waiting for its label to come
// back is not left waiting.
TEST_F(LanguesEtRecherche, DesOptionsSansMotTrouventRienMaisSontAppliquees)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chat dort.")});
    OptionsRechercheLinguistique options;
    // Plain text in place of a usable word identifier, which makes the search empty.
    options.identifiant = UniChaine(u"pas un fragment");
    options.toutesLesFormes = true;
    options.etiquette = N(u"recherche-1");
    s.ChangerOptionsRechercheLinguistique(options);
    // Waits for the acknowledgement itself and not for an end of analysis: the options change, the
    // text does not.
    ASSERT_TRUE(s.Attends([](auto const &e) { return HoteCorrecteurEssai::Compte<ev::RechercheLinguistiqueAppliquee>(e) > 0; },
                          30s));
    s.AttendsFinTraitements();
    std::vector<ev::RechercheLinguistiqueAppliquee> const a = s.DeType<ev::RechercheLinguistiqueAppliquee>();
    ASSERT_EQ(a.size(), 1u);
    // The label set in the options comes back as the search's version.
    EXPECT_EQ(a[0].versionRecherche, N(u"recherche-1"));
    EXPECT_TRUE(DeGenre(s.DeType<ev::NouvellesDetectionsGlobales>(), 4).empty());
    EXPECT_EQ(ErreurDe(s), "");
}

// The pass takes a sentence into the spans only once no worker prepares its
// neighbours: the spans read their first and last tokens' languages, which a
// worker writes until it marks the preparation done.
TEST(PassageIncremental, UnePhraseAttendQueSesVoisinesSoientPreparees)
{
    // EnPreparation means a neighbour that exists but lacks the language-detection mark; Aucune
    // means no neighbour at all, as at either end of a text.
    enum class Voisine { Aucune, Preparee, EnPreparation };
    struct Cas {
        char const *nom;
        Voisine precedente;
        Voisine suivante;
        bool acceptee;
    } const cas[] = {
        {"seule", Voisine::Aucune, Voisine::Aucune, true},
        {"voisines preparees", Voisine::Preparee, Voisine::Preparee, true},
        {"suivante en preparation", Voisine::Preparee, Voisine::EnPreparation, false},
        {"precedente en preparation", Voisine::EnPreparation, Voisine::Aucune, false},
        {"premiere, suivante en preparation", Voisine::Aucune, Voisine::EnPreparation, false},
        {"derniere, precedente preparee", Voisine::Preparee, Voisine::Aucune, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // New sentences for each case, as marks and links set for one case would carry over to the
        // next.
        fixture::PhraseNeutre avant, phrase, apres;
        // The sentence itself has finished both tasks, so only its neighbours can decide the
        // outcome.
        phrase.MetsTacheEstCompletee(eTacheDetectionLangue);
        phrase.MetsTacheEstCompletee(eTacheAnalyseComplete);
        auto const relie = [&](Voisine v, fixture::PhraseNeutre &voisine, bool precede) {
            // The link stays null, and a missing neighbour must not hold the sentence back.
            if (v == Voisine::Aucune)
                return;
            if (v == Voisine::Preparee)
                voisine.MetsTacheEstCompletee(eTacheDetectionLangue);
            // Linked in both directions, as in a real chain of sentences.
            if (precede) {
                phrase.MetsPhrasePrec(&voisine);
                voisine.MetsPhraseSuiv(&phrase);
            } else {
                phrase.MetsPhraseSuiv(&voisine);
                voisine.MetsPhrasePrec(&phrase);
            }
        };
        relie(c.precedente, avant, true);
        relie(c.suivante, apres, false);
        // One unprepared neighbour on either side is enough to refuse; the other side being ready
        // does not make up for it.
        EXPECT_EQ(CorrecteurAsyncHelper::VoisinsPrepares(&phrase), c.acceptee);
    }
    // A null sentence is refused, unlike a null neighbour, which is accepted.
    EXPECT_FALSE(CorrecteurAsyncHelper::VoisinsPrepares(nullptr));
}

} // namespace
