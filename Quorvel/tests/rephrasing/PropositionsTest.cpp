// The proposals of the rephrasing records, on the engine's own differences:
// toggling one difference and all of them with the positions of the others
// kept true against the text, applicability, choosing a proposal, finding a
// difference by position, the shorten mode's statistics, the word count, and
// the bubble markup with its escaping, read back as XML.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/rephrasing/Reformulation.h"
#include "Quorvel/rephrasing/ReformulationsInfobulle.h"
#include "Quorvel/tests/detections/XMLReformulationEssai.h"
#include "Quorvel/tests/rephrasing/RecordsEssai.h"

using namespace essais_reformulation_records;
using essais_reformulation::LisXML;
using essais_reformulation::TexteXML;

namespace {

// A document holding the record's block, edited as the controller would.
struct Document {
    std::u16string texte;

    void Remplace(int32_t debut, int32_t longueur, std::u16string const &par)
    {
        texte.replace(static_cast<std::size_t>(debut), static_cast<std::size_t>(longueur), par);
    }
    std::u16string Extrait(int32_t debut, int32_t longueur) const
    {
        return texte.substr(static_cast<std::size_t>(debut), static_cast<std::size_t>(longueur));
    }
};

// Every difference's current text is what the document holds at its spot.
void VerifiePositions(Reformulation const &r, Document const &doc)
{
    for (DifferenceReformulation const &d : r.DonneDifferencesCourantes()) {
        SCOPED_TRACE("difference " + std::to_string(d.index));
        ASSERT_GE(d.position, 0);
        EXPECT_EQ(U8(doc.Extrait(d.position, d.texteCourant.Longueur())), U8(d.texteCourant));
    }
}

// One difference applied or reverted in the document, as the controller
// does: the edit while the record is being applied, then the toggle.
void BasculeUne(Reformulation &r, Document &doc, uint64_t i)
{
    auto g = r.DonnePropositionCourante();
    DifferenceReformulation const d = g->DonneDifference(i);
    int32_t const longueur = d.texteCourant.Longueur();
    doc.Remplace(d.position, longueur, d.texteAlternatif.Texte());
    r.applicationEnCours = true;
    r.MetsAJour(d.texteAlternatif.Longueur() - longueur, {d.position, d.position + longueur}, false);
    r.applicationEnCours = false;
    g->BasculeDifference(i);
}

// The whole block switched at once.
void BasculeBloc(Reformulation &r, Document &doc)
{
    auto g = r.DonnePropositionCourante();
    IntervallePos const i = r.DonneIntervalle();
    UniChaine const nouveau = g->DonneTexteABasculer();
    doc.Remplace(i.debut, i.fin - i.debut, nouveau.Texte());
    r.applicationEnCours = true;
    r.MetsAJour(nouveau.Longueur() - (i.fin - i.debut), i, false);
    r.applicationEnCours = false;
    g->BasculeTout(i.debut);
}

std::u16string const kPrefixe = u"Bonjour. ";
std::u16string const kPhrase = u"Le chat dort sur le tapis rouge près de la porte.";
std::u16string const kProposition = u"Le chien dort sur le tapis bleu près de la fenêtre.";

struct Essai {
    std::shared_ptr<Reformulation> record;
    Document doc;
};

Essai Prepare(std::vector<std::u16string> const &propositions = {kProposition})
{
    Essai e;
    e.record = Record(kPhrase, propositions, static_cast<int32_t>(kPrefixe.size()));
    e.doc.texte = kPrefixe + kPhrase + u" Fin.";
    return e;
}

TEST(Propositions, DifferencesDuMoteur)
{
    Essai e = Prepare();
    ASSERT_NE(e.record, nullptr);
    auto g = e.record->DonnePropositionCourante();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->differences.size(), 3u);
    VerifiePositions(*e.record, e.doc);
}

// One difference at a time, in any order and back: the estAppliquee flag
// follows only at both ends, and every other difference stays on its text.
TEST(Propositions, BasculeUneDifference)
{
    Essai e = Prepare();
    ASSERT_NE(e.record, nullptr);
    auto g = e.record->DonnePropositionCourante();
    ASSERT_EQ(g->differences.size(), 3u);
    RendsApplicable(*g);
    struct Etape {
        uint64_t difference;
        uint64_t nbAppliquees;
        int32_t estAppliquee;
    };
    for (Etape const &etape : std::vector<Etape>{{2, 1, 0}, {0, 2, 0}, {1, 3, 1}, {0, 2, 1}, {2, 1, 1}, {1, 0, 0}}) {
        SCOPED_TRACE("difference " + std::to_string(etape.difference));
        BasculeUne(*e.record, e.doc, etape.difference);
        EXPECT_EQ(g->nbAppliquees, etape.nbAppliquees);
        EXPECT_EQ(g->estAppliquee, etape.estAppliquee);
        VerifiePositions(*e.record, e.doc);
        EXPECT_TRUE(e.record->EstValide());
    }
    EXPECT_EQ(U8(e.doc.texte), U8(kPrefixe + kPhrase + u" Fin."));
    // Out of range: nothing.
    g->BasculeDifference(3);
    EXPECT_EQ(g->nbAppliquees, 0u);
}

// Ignored or inapplicable differences do not move the flag.
TEST(Propositions, RecompteSansActives)
{
    Essai e = Prepare();
    ASSERT_NE(e.record, nullptr);
    auto g = e.record->DonnePropositionCourante();
    g->estAppliquee = 1;
    g->RecompteAppliquees();
    EXPECT_EQ(g->estAppliquee, 1);
    for (auto &d : g->differences)
        d.ignoree = true;
    RendsApplicable(*g);
    g->MetsIgnoree(0, true);
    EXPECT_EQ(g->estAppliquee, 1);
    EXPECT_EQ(g->DonneDifference(0).DonneEtat(), 3);
    // Toggling clears the ignoring.
    g->differences[0].Bascule();
    EXPECT_FALSE(g->differences[0].ignoree);
}

// The whole proposal at once, with one difference ignored: the document
// holds the proposal with that original segment kept, the differences lie
// on their texts, and switching back restores the original.
TEST(Propositions, BasculeTout)
{
    for (std::optional<uint64_t> ignoree : std::vector<std::optional<uint64_t>>{std::nullopt, 0, 1, 2}) {
        SCOPED_TRACE(ignoree ? std::to_string(*ignoree) : std::string("aucune"));
        Essai e = Prepare();
        ASSERT_NE(e.record, nullptr);
        auto g = e.record->DonnePropositionCourante();
        RendsApplicable(*g);
        if (ignoree)
            g->MetsIgnoree(*ignoree, true);
        BasculeBloc(*e.record, e.doc);
        EXPECT_EQ(g->estAppliquee, 1);
        EXPECT_EQ(g->nbAppliquees, ignoree ? 2u : 3u);
        VerifiePositions(*e.record, e.doc);
        if (!ignoree)
            EXPECT_EQ(U8(e.doc.texte), U8(kPrefixe + kProposition + u" Fin."));
        else
            EXPECT_EQ(g->DonneDifference(*ignoree).DonneEtat(), 3);
        BasculeBloc(*e.record, e.doc);
        EXPECT_EQ(g->estAppliquee, 0);
        EXPECT_EQ(g->nbAppliquees, 0u);
        VerifiePositions(*e.record, e.doc);
        EXPECT_EQ(U8(e.doc.texte), U8(kPrefixe + kPhrase + u" Fin."));
    }
}

TEST(Propositions, Applicabilite)
{
    Essai e = Prepare();
    ASSERT_NE(e.record, nullptr);
    auto g = e.record->DonnePropositionCourante();
    EXPECT_TRUE(e.record->ADifferencesNonApplicables());
    // No text agent: nothing checked.
    EXPECT_FALSE(g->VerifieApplicabilite({}, [](IntervallePos) { return true; }));
    EXPECT_EQ(g->DonneDifference(0).DonneEtat(), 2);
    auto const tout = [](UniChaine const &) { return true; };
    std::vector<IntervallePos> demandes;
    EXPECT_TRUE(g->VerifieApplicabilite(tout, [&](IntervallePos i) {
        demandes.push_back(i);
        return true;
    }));
    EXPECT_FALSE(e.record->ADifferencesNonApplicables());
    ASSERT_EQ(demandes.size(), 3u);
    for (std::size_t k = 0; k < demandes.size(); ++k)
        EXPECT_EQ(demandes[k].debut, g->differences[k].position);
    // The same answers again change nothing.
    EXPECT_FALSE(g->VerifieApplicabilite(tout, [](IntervallePos) { return true; }));
    // A segment the format filters would alter, a spot that cannot be
    // replaced.
    EXPECT_TRUE(g->VerifieApplicabilite([](UniChaine const &s) { return !s.Contient(UniChaine(u"ê")); },
                                        [&](IntervallePos i) { return i.debut != g->differences[1].position; }));
    EXPECT_EQ(g->DonneDifference(0).DonneEtat(), 0);
    EXPECT_EQ(g->DonneDifference(1).DonneEtat(), 2);
    EXPECT_TRUE(g->differences[2].nonConvertible);
    EXPECT_TRUE(e.record->ADifferencesNonApplicables());
}

TEST(Propositions, ChoisirUneProposition)
{
    Essai e = Prepare({kProposition, u"Le chat dort sur le tapis bleu près de la fenêtre."});
    ASSERT_NE(e.record, nullptr);
    ASSERT_EQ(e.record->propositions.size(), 2u);
    RendsApplicable(*e.record->propositions[0]);
    EXPECT_FALSE(e.record->ChoisisProposition(2));
    // An applied difference holds the choice.
    BasculeUne(*e.record, e.doc, 0);
    EXPECT_FALSE(e.record->ChoisisProposition(1));
    EXPECT_EQ(e.record->indexCourant, 0u);
    BasculeUne(*e.record, e.doc, 0);
    // Moved first, so that the new proposal must be rebased on the current
    // one's positions.
    e.doc.texte = u"Oui. " + e.doc.texte;
    e.record->MetsAJour(5, {0, 0}, false);
    ASSERT_TRUE(e.record->ChoisisProposition(1));
    EXPECT_EQ(e.record->indexCourant, 1u);
    VerifiePositions(*e.record, e.doc);
    // Without a current proposal the index is taken as is.
    e.record->indexCourant = 9;
    EXPECT_TRUE(e.record->ChoisisProposition(0));
    EXPECT_EQ(e.record->indexCourant, 0u);
}

TEST(Propositions, TrouveDifference)
{
    Essai e = Prepare();
    ASSERT_NE(e.record, nullptr);
    auto g = e.record->DonnePropositionCourante();
    for (DifferenceReformulation const &d : g->differences) {
        int32_t const fin = d.position + d.texteCourant.Longueur();
        EXPECT_EQ(g->TrouveDifference(d.position, fin), std::optional<uint64_t>(d.index));
        EXPECT_EQ(g->TrouveDifference(fin, fin), std::optional<uint64_t>(d.index));
        // Starting before the spot is not inside it.
        EXPECT_NE(g->TrouveDifference(d.position - 1, fin), std::optional<uint64_t>(d.index));
    }
    EXPECT_EQ(g->TrouveDifference(0, 2), std::nullopt);
}

TEST(Propositions, Statistiques)
{
    auto r = Record(u"Le chat dort.", {u"Le gros chat dort."});
    ASSERT_NE(r, nullptr);
    r->CalculeStatistiques();
    // Not applicable yet: nothing counts.
    EXPECT_EQ(r->DonneStatistiques(), std::make_tuple(int64_t{0}, int64_t{0}, int64_t{0}));
    auto g = r->DonnePropositionCourante();
    RendsApplicable(*g);
    r->CalculeStatistiques();
    EXPECT_EQ(r->DonneStatistiques(), std::make_tuple(int64_t{1}, int64_t{5}, int64_t{5}));
    for (uint64_t i = 0; i < g->differences.size(); ++i)
        g->BasculeDifference(i);
    r->CalculeStatistiques();
    EXPECT_EQ(r->DonneStatistiques(), std::make_tuple(int64_t{0}, int64_t{0}, int64_t{5}));
    Reformulation vide;
    vide.CalculeStatistiques();
    EXPECT_EQ(vide.DonneStatistiques(), std::make_tuple(int64_t{0}, int64_t{0}, int64_t{0}));
}

TEST(Propositions, CompteMots)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        int mots;
    };
    for (Cas const &c : std::vector<Cas>{
             {"nombre groupe", u"Il a 3 000 euros.", 4},
             {"espace insecable", u"Il a 3\u00A0000 euros.", 4},
             {"espace fine insecable", u"3\u202F000\u202F000,50 $", 1},
             {"decimales", u"3.14 et 1 000,50", 3},
             {"elision", u"l'été", 2},
             {"elision typographique", u"l\u2019homme", 2},
             {"possessif", u"it's", 1},
             {"possessif majuscule", u"JOHN'S car", 2},
             {"apostrophe suivie", u"it'sx", 2},
             {"blancs", u"  ", 0},
             {"vide", u"", 0},
             {"ordinal", u"3e", 1},
             {"unite collee", u"10km", 1},
             {"virgule finale", u"3, puis", 2},
         })
        EXPECT_EQ(CompteMots(nbk::ChaineN(c.texte)), c.mots) << c.nom;
    EXPECT_EQ(CompteMotsEtCaracteres(UniChaine(u"l'été")), std::make_pair(2, 5));
}

// The bubble of one difference: the proposed text with that difference
// added and the others greyed; with deletions, the old segment before the
// new one. It parses whatever the texts hold.
TEST(Propositions, Infobulle)
{
    Essai e = Prepare();
    ASSERT_NE(e.record, nullptr);
    auto g = e.record->DonnePropositionCourante();
    EXPECT_TRUE(g->DonneInfobulle(3, false).EstVide());
    for (uint64_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        UniChaine const xml = g->DonneInfobulle(i, false);
        auto doc = LisXML(xml);
        ASSERT_NE(doc, nullptr) << U8(xml);
        EXPECT_EQ(U8(TexteXML(doc.get())), U8(kProposition));
        EXPECT_EQ(essais_reformulation::Attribut(xmlDocGetRootElement(doc.get()), "reformulation-detection"), "vrai");
        std::u16string const s = xml.Texte();
        auto const compte = [&](std::u16string const &motif) {
            std::size_t n = 0;
            for (std::size_t p = s.find(motif); p != std::u16string::npos; p = s.find(motif, p + 1))
                ++n;
            return n;
        };
        EXPECT_EQ(compte(u"ajout=\"vrai\""), 1u);
        EXPECT_EQ(compte(u"grisay=\"vrai\""), 2u);
        auto avec = LisXML(g->DonneInfobulle(i, true));
        ASSERT_NE(avec, nullptr);
        EXPECT_EQ(U8(TexteXML(avec.get(), "suppression")), U8(kProposition));
    }
    // Every difference applied: the base is the original text.
    RendsApplicable(*g);
    BasculeBloc(*e.record, e.doc);
    auto tous = LisXML(g->DonneInfobulle(0, false));
    ASSERT_NE(tous, nullptr);
    EXPECT_EQ(U8(TexteXML(tous.get())), U8(kPhrase));
}

// Texts that XML cannot carry as they are, on a proposal the builder made
// from a hand-written difference.
TEST(Propositions, InfobulleEchappee)
{
    struct Cas {
        char const *nom;
        std::u16string original;
        std::u16string propose;
        DiffReformulation::DifferenceRelative difference;
        std::u16string attendu;
    };
    std::u16string const lone(1, u'\xD800');
    std::vector<Cas> const cas = {
        {"balise", u"a b", u"a <b>", {{2, 3}, {2, 5}}, u"a <b>"},
        {"guillemets", u"x y", u"x \"&'/", {{2, 3}, {2, 6}}, u"x \"&'/"},
        {"controle", u"x y", u"x \x01z", {{2, 3}, {2, 4}}, u"x \uFFFDz"},
        {"demi-paire", u"x y", u"x " + lone, {{2, 3}, {2, 3}}, u"x \uFFFD"},
        {"FFFE", u"x y", u"x \uFFFE", {{2, 3}, {2, 3}}, u"x \uFFFD"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        DiffReformulation::ReformulationEtDiff alternative;
        alternative.reformulation = nbk::ChaineN(c.propose);
        alternative.differences = {c.difference};
        auto g = CreeGroupeDeDifferences(UniChaine(c.original), alternative, 0, false);
        ASSERT_NE(g, nullptr);
        UniChaine const xml = g->DonneInfobulle(0, true);
        auto doc = LisXML(xml);
        ASSERT_NE(doc, nullptr) << U8(xml);
        EXPECT_EQ(U8(TexteXML(doc.get(), "suppression")), U8(c.attendu));
        if (std::string(c.nom) == "balise")
            EXPECT_NE(xml.Texte().find(u"&lt;b&gt;"), std::u16string::npos);
    }
    // Line breaks become <br/>.
    DiffReformulation::ReformulationEtDiff alternative;
    alternative.reformulation = nbk::ChaineN(u"a\r\nb\nc\rd");
    alternative.differences = {{{0, 1}, {0, 1}}};
    auto g = CreeGroupeDeDifferences(UniChaine(u"x\r\nb\nc\rd"), alternative, 0, false);
    ASSERT_NE(g, nullptr);
    std::u16string const xml = g->DonneInfobulle(0, false).Texte();
    EXPECT_NE(xml.find(u"<br/>b<br/>c<br/>d"), std::u16string::npos) << U8(xml);
    // A damaged difference (out of the text) is left unmarked, not misplaced.
    g->differences[0].positionProposee = 99;
    EXPECT_NE(LisXML(g->DonneInfobulle(0, false)), nullptr);
}


// Proposals a service may send that no sentence should break: a very long
// one, texts with control characters and every kind of line break, one equal
// to the sentence, an empty one. What is kept is kept whole: the plain texts
// verbatim, every difference on its text, toggled all ways and back to the
// original, its markup parsing; what is refused leaves no record.
TEST(Propositions, PropositionsExtremes)
{
    std::u16string longue = u"Le chien dort sur le tapis bleu";
    while (longue.size() < 100'000)
        longue += u" et encore un tapis bleu";
    longue += u".";
    struct Cas {
        char const *nom;
        std::u16string proposition;
        bool garde;
        // What the differences applied one by one leave: the engine does
        // not count a line break for a blank as a change, so only the whole
        // block writes it.
        std::u16string unParUn = proposition;
    };
    std::vector<Cas> const cas = {
        {"100 000 caracteres", longue, true},
        {"controles et retours", u"Le chien\x01 dort\r\nsur le\rtapis\nbleu près de la\x1f porte.", true,
         u"Le chien\x01 dort sur le tapis bleu près de la\x1f porte."},
        {"egale a la phrase", kPhrase, false},
        // The answer's reader drops an empty candidate before the records
        // are made; made anyway, it is the sentence's deletion, and undone.
        {"vide", u"", true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Essai e = Prepare({c.proposition});
        if (!c.garde) {
            EXPECT_EQ(e.record, nullptr);
            continue;
        }
        ASSERT_NE(e.record, nullptr);
        auto g = e.record->DonnePropositionCourante();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(U8(g->TexteOriginal()), U8(kPhrase));
        EXPECT_EQ(U8(g->TextePropose()), U8(c.proposition));
        EXPECT_FALSE(g->differences.empty());
        VerifiePositions(*e.record, e.doc);
        for (uint64_t i = 0; i < g->differences.size(); ++i)
            EXPECT_NE(LisXML(g->DonneInfobulle(i, true)), nullptr) << i;
        RendsApplicable(*g);
        // One at a time, last first, then back: the original again.
        for (uint64_t i = g->differences.size(); i-- > 0;)
            BasculeUne(*e.record, e.doc, i);
        EXPECT_EQ(U8(e.doc.texte), U8(kPrefixe + c.unParUn + u" Fin."));
        VerifiePositions(*e.record, e.doc);
        for (uint64_t i = 0; i < g->differences.size(); ++i)
            BasculeUne(*e.record, e.doc, i);
        EXPECT_EQ(U8(e.doc.texte), U8(kPrefixe + kPhrase + u" Fin."));
        // The whole block, there and back.
        BasculeBloc(*e.record, e.doc);
        EXPECT_EQ(U8(e.doc.texte), U8(kPrefixe + c.proposition + u" Fin."));
        BasculeBloc(*e.record, e.doc);
        EXPECT_EQ(U8(e.doc.texte), U8(kPrefixe + kPhrase + u" Fin."));
        EXPECT_TRUE(e.record->EstValide());
    }
}

} // namespace
