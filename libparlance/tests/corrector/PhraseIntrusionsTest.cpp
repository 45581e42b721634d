#include "libparlance/corrector/PhraseImpl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "libcorekit/strings/ChaineTemplateAvecAttributsSegments.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/text/UnitesASCII.h"
#include "libparlance/tests/corrector/PhrasesJetonisees.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"

namespace {

using fixture::ConstructeurPhrase;

// One token's intrusion data: level, kind, twin kind, opening and twin
// ("-" for a token that is no sign).
std::string Intron(PhraseImpl const &p, int32_t t)
{
    if (static_cast<int32_t>(p.DonneNiveauIntron(t)) == 0)
        return "-";
    return std::to_string(p.DonneNiveauIntron(t)) + "/" + std::to_string(p.DonneTypeIntron(t)) + "/" +
           std::to_string(p.DonneTypeJumeau(t)) + "/" + std::to_string(p.DonneTypeOuverture(t)) + "/" +
           std::to_string(p.DonneNoJetonJumeau(t));
}

std::vector<std::string> Introns(PhraseImpl const &p)
{
    std::vector<std::string> r;
    for (int32_t t = 0; t < p.NbJetons(); ++t)
        r.push_back(Intron(p, t));
    return r;
}

using Phrases = phrasesjetonisees::PhrasesJetonisees;

// A parenthesis of the zone at the position, of depth 0, with its partner
// (-1 for none).
sIntron Signe(int32_t position, int32_t partenaire, int32_t role)
{
    sIntron s;
    s.position = position;
    s.positionPartenaire = partenaire;
    s.profondeur = 0;
    s.type = eTypeIntronParentheses;
    s.role = role;
    return s;
}

// ---- Intrusions ----

TEST_F(Phrases, ParenthesesPairedInTheSentencesOwnText)
{
    auto const p = Phrase(u"Il dit (oui) bien.");
    std::vector<std::string> const attendu = {"-", "-", "1/5/2/0/4", "-", "1/5/2/2/2", "-", "-"};
    EXPECT_EQ(Introns(*p), attendu);
    int32_t jumeau = 0;
    EXPECT_TRUE(p->EstIntronJumele(2, jumeau));
    EXPECT_EQ(jumeau, 4);
    EXPECT_FALSE(p->EstIntronJumele(1, jumeau));
    EXPECT_TRUE(p->PosDansMemeSegment(1, 5));
    EXPECT_FALSE(p->PosDansMemeSegment(1, 3));
    EXPECT_FALSE(p->ChangementIntronsEtc(nullptr, nullptr));
}

TEST_F(Phrases, SignsOfTheZoneWithTwinsOutsideTheSentence)
{
    // "dit (oui) non)." at 100 in its zone: the first parenthesis closes in a
    // later sentence, the last one opened in an earlier one.
    sIntron ouvrant;
    ouvrant.position = 104;
    ouvrant.positionPartenaire = 130;
    ouvrant.profondeur = 1;
    ouvrant.type = eTypeIntronParentheses;
    ouvrant.role = sIntron::kOuvrant;
    sIntron fermant = ouvrant;
    fermant.position = 113;
    fermant.positionPartenaire = 40;
    fermant.profondeur = 0;
    fermant.role = sIntron::kFermant;
    sIntron seul = fermant;
    seul.position = 108;
    seul.positionPartenaire = -1;
    seul.drapeaux = sIntron::kContinuation;
    ctrl.intronsZones[0] = {{ouvrant, seul, fermant}, {}};
    auto const p = Phrase(u"dit (oui) non).", nullptr, 0, 100);
    std::vector<std::string> const attendu = {"-", "2/5/4/0/0", "-", "1/5/1/2/0", "-", "1/5/3/2/0", "-"};
    EXPECT_EQ(Introns(*p), attendu);
    int32_t jumeau = 0;
    EXPECT_TRUE(p->EstIntronJumele(1, jumeau));
    EXPECT_EQ(jumeau, p->NbJetons());
    EXPECT_TRUE(p->EstIntronJumele(5, jumeau));
    EXPECT_EQ(jumeau, -1);
    // A fresh computation from other signs differs; from the same, not.
    EXPECT_FALSE(p->ChangementIntronsEtc(&ctrl.intronsZones[0].first, nullptr));
    std::vector<sIntron> const autres = {ouvrant};
    EXPECT_TRUE(p->ChangementIntronsEtc(&autres, nullptr));
}

// Whether the zone's signs changed a sentence's intrusions, against the
// sentences built afresh from the new signs: the answer must be the same
// whether the quick test (no sign inside the sentence, no dash token) or the
// full computation gives it.
TEST_F(Phrases, AChangeOfIntrusionsIsFoundAsTheFullComputationFindsIt)
{
    // "Il dit (oui) bien." at 100 in its zone: its parentheses at 107 and 111;
    // the sentence ends at 118.
    std::vector<sIntron> const paire = {Signe(107, 111, sIntron::kOuvrant), Signe(111, 107, sIntron::kFermant)};
    std::vector<sIntron> const dehors = {Signe(40, 130, sIntron::kOuvrant), Signe(130, 40, sIntron::kFermant)};
    std::vector<sIntron> const aLaFin = {Signe(118, 140, sIntron::kOuvrant), Signe(140, 118, sIntron::kFermant)};
    std::vector<sIntron> const aucun;
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::vector<sIntron> avant, apres;
    };
    Cas const cas[] = {
        {"no sign before nor after", u"Il dit (oui) bien.", aucun, aucun},
        {"the pair inside, then none", u"Il dit (oui) bien.", paire, aucun},
        {"none, then the pair inside", u"Il dit (oui) bien.", aucun, paire},
        {"the pair inside both times", u"Il dit (oui) bien.", paire, paire},
        {"signs of the zone outside the sentence only", u"Il dit (oui) bien.", aucun, dehors},
        {"a sign where the sentence ends", u"Il dit (oui) bien.", aucun, aLaFin},
        {"dashes of its own, no sign", u"Il vient – dit-il – demain.", aucun, aucun},
        {"dashes of its own, signs outside", u"Il vient – dit-il – demain.", dehors, aucun},
        {"a lone dash", u"a – b.", aucun, aucun},
        {"apostrophes", u"Il dit 'oui' et ''non''.", aucun, aucun},
    };
    auto const champs = [](PhraseImpl const &p) {
        std::vector<int32_t> r;
        for (int32_t t = 0; t < p.NbJetons(); ++t)
            for (int32_t v : {static_cast<int32_t>(p.DonneNiveauIntron(t)), static_cast<int32_t>(p.DonneTypeJumeau(t)),
                              static_cast<int32_t>(p.DonneTypeOuverture(t)), p.DonneNoJetonJumeau(t)})
                r.push_back(v);
        return r;
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ctrl.intronsZones[0] = {c.avant, {}};
        auto const p = Phrase(c.texte, nullptr, 0, 100);
        ctrl.intronsZones[0] = {c.apres, {}};
        auto const frais = Phrase(c.texte, nullptr, 0, 100);
        EXPECT_EQ(p->ChangementIntronsEtc(&c.apres, nullptr), champs(*p) != champs(*frais));
        EXPECT_FALSE(frais->ChangementIntronsEtc(&c.apres, nullptr));
    }
}

// A sentence's first check stores its intrusions, quotation flags and styles
// as the full computation from the zone's signs gives them, whether it takes
// the short way (no sign of the zone inside it, no dash token) or not: signs
// at its first and last characters, just past its end, outside it, none.
TEST_F(Phrases, TheFirstCheckStoresWhatTheFullComputationGives)
{
    // Every field a token stores: level, kind, twin kind, opening, twin,
    // quotation flag and style.
    auto const stockes = [](PhraseImpl &p) {
        std::vector<std::string> r;
        for (int32_t t = 0; t < p.NbJetons(); ++t)
            r.push_back(std::to_string(p.DonneNiveauIntron(t)) + "/" + std::to_string(p.DonneTypeIntron(t)) + "/" +
                        std::to_string(p.DonneTypeJumeau(t)) + "/" + std::to_string(p.DonneTypeOuverture(t)) + "/" +
                        std::to_string(p.DonneNoJetonJumeau(t)) + (p.EstALInterieurDeGuillemets(t) ? " q" : "") +
                        " s" + std::to_string(p.DonneAttributsStyle(t)));
        return r;
    };
    // The same fields from the full computation: a twin inside the sentence
    // that was not found leaves the sign alone, and the twin is stored only
    // inside the sentence.
    auto const complets = [](PhraseImpl &p, std::vector<sIntron> const &signes,
                             std::vector<sEmpanCitation> const &citations) {
        std::vector<std::string> r;
        for (PhraseImpl::sJetonIntron const &i : p.CalculeIntronsEtc(&signes, &citations, true)) {
            bool const dedans = i.typeJumeau == 2;
            int32_t const typeJumeau = dedans && i.jumeau < 0 ? 1 : i.typeJumeau;
            int32_t const jumeau = dedans && i.jumeau >= 0 ? i.jumeau : 0;
            r.push_back(std::to_string(i.niveau) + "/" + std::to_string(i.type) + "/" + std::to_string(typeJumeau) +
                        "/" + std::to_string(i.ouverture) + "/" + std::to_string(jumeau) + (i.guillemets ? " q" : "") +
                        " s" + std::to_string(i.style));
        }
        return r;
    };
    nbk::ChaineNAvecAttributs style{nbk::ChaineN(u"Il dit oui.")};
    style.MetsAttribut(3, 3, 2);
    // An attribute with no style bit (a language) styles nothing.
    nbk::ChaineNAvecAttributs langue{nbk::ChaineN(u"Il dit oui.")};
    langue.MetsAttribut(3, 3, 2 << 6);
    struct Cas {
        char const *nom;
        nbk::ChaineNAvecAttributs texte;
        std::vector<sIntron> signes;
        std::vector<sEmpanCitation> citations;
        bool rapide;
    };
    // Each sentence stands at 100 in its zone.
    Cas const cas[] = {
        {"no sign", nbk::ChaineNAvecAttributs(nbk::ChaineN(u"Il dit oui.")), {}, {}, true},
        {"signs outside it only",
         nbk::ChaineNAvecAttributs(nbk::ChaineN(u"Il dit oui.")),
         {Signe(40, 130, sIntron::kOuvrant), Signe(130, 40, sIntron::kFermant)},
         {},
         true},
        {"a sign just past its end",
         nbk::ChaineNAvecAttributs(nbk::ChaineN(u"Il dit oui.")),
         {Signe(111, 120, sIntron::kOuvrant), Signe(120, 111, sIntron::kFermant)},
         {},
         true},
        {"a sign at its first character",
         nbk::ChaineNAvecAttributs(nbk::ChaineN(u"(Il) dit oui.")),
         {Signe(100, 103, sIntron::kOuvrant), Signe(103, 100, sIntron::kFermant)},
         {},
         false},
        {"a sign at its last character",
         nbk::ChaineNAvecAttributs(nbk::ChaineN(u"Il dit oui)")),
         {Signe(110, 40, sIntron::kFermant)},
         {},
         false},
        {"a dash token, no sign", nbk::ChaineNAvecAttributs(nbk::ChaineN(u"Il vient – dit-il – demain.")), {}, {},
         false},
        {"inside a quotation of the zone, no sign",
         nbk::ChaineNAvecAttributs(nbk::ChaineN(u"Il dit oui.")),
         {},
         {{90, 104}},
         true},
        {"a styled word, no sign", style, {}, {}, true},
        {"a language attribute, no sign", langue, {}, {}, true},
        {"a quotation of the zone that ends before it", nbk::ChaineNAvecAttributs(nbk::ChaineN(u"Il dit oui.")), {},
         {{60, 99}}, true},
        {"a quotation over its end and a styled word", style, {}, {{107, 140}}, true},
        {"a styled word and a sign", style, {Signe(103, 140, sIntron::kOuvrant)}, {}, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ctrl.intronsZones[0] = {c.signes, c.citations};
        auto const p = Phrase(c.texte, nullptr, 0, 100);
        EXPECT_EQ(p->AucuneIntrusionPossible(&c.signes), c.rapide);
        EXPECT_EQ(stockes(*p), complets(*p, c.signes, c.citations));
        // No check vouches for the signs yet, either way.
        EXPECT_FALSE(p->SignesCommeAuTemoin(c.signes, c.signes, true));
        EXPECT_FALSE(p->ChangementIntronsEtc(&c.signes, &c.citations));
    }
}

// A sentence whose zone holds no sign and no quotation, and whose text holds
// no style, keeps its records as the tokeniser wrote them: every intrusion
// field, quotation flag and style must then already be at its starting value,
// whatever the tokeniser put beside them (saturated blank counts, line
// breaks, invisible characters, special spaces, saturated positions, French
// extra tokens), by either of its scans.
TEST_F(Phrases, RecordsOfASentenceWithoutSignsAreStoredAsTokenised)
{
    std::u16string const tresLongue = [] {
        std::u16string t;
        while (t.size() < std::size_t(PhraseImpl::kPositionMax) + 40)
            t += u"mot, 12 ";
        return t;
    }();
    std::u16string const cas[] = {
        u"Le chat dort.",
        u"a" + std::u16string(300, u' ') + u"b",
        u"a" + std::u16string(127, u' ') + u"b " + std::u16string(128, u' '),
        u"tab\tand\rbreak\nline",
        u"invisible\u200B space \u200Bhere",
        u"Oui\u00A0! Non\u202F? \u00C9t\u00E9",
        u"emoji \U0001F600 and \u043C\u0438\u0440",
        u"l'avion a dit y aller",
        tresLongue,
    };
    // The twin field of the record, the intrusion bits of its attributes and
    // the spare flag of a twin too far.
    constexpr uint32_t kIntrusions = ((uint32_t(1) << 13) - 1) << 17;
    constexpr uint32_t kOuvertureNeutre = uint32_t(1) << 27;
    std::vector<sIntron> const aucun;
    ctrl.intronsZones[0] = {aucun, {}};
    for (bool const francais : {false, true}) {
        Francais(francais);
        for (bool const unParUn : {false, true}) {
            for (std::u16string const &texte : cas) {
                SCOPED_TRACE(std::string(francais ? "French, " : "") + (unParUn ? "unit by unit: " : "") +
                             to_string(nbk::ChaineN(texte.substr(0, 40))));
                std::shared_ptr<PhraseImpl> p;
                {
                    std::optional<unites_ascii::UnParUnSurCeFil> plain;
                    if (unParUn)
                        plain.emplace();
                    p = Phrase(texte, nullptr, 0, 100);
                }
                ASSERT_TRUE(p->AucuneIntrusionPossible(&aucun));
                std::vector<PhraseImpl::sJetonIntron> const complets = p->CalculeIntronsEtc(&aucun, nullptr, true);
                ASSERT_EQ(complets.size(), p->PreteJetons().size());
                for (int32_t t = 0; t < p->NbJetons(); ++t) {
                    SCOPED_TRACE(t);
                    JetonPhrase const &r = p->PreteJetons()[static_cast<std::size_t>(t)];
                    EXPECT_EQ(r.attributs & kIntrusions, kOuvertureNeutre);
                    EXPECT_EQ(r.jumeau, 0u);
                    EXPECT_EQ(r.reserve & JetonsPhrase::kReserveJumeauSature, 0);
                    PhraseImpl::sJetonIntron const &i = complets[static_cast<std::size_t>(t)];
                    EXPECT_EQ(static_cast<int32_t>(p->DonneNiveauIntron(t)), i.niveau);
                    EXPECT_EQ(static_cast<int32_t>(p->DonneTypeIntron(t)), i.type);
                    EXPECT_EQ(static_cast<int32_t>(p->DonneTypeJumeau(t)), i.typeJumeau);
                    EXPECT_EQ(static_cast<int32_t>(p->DonneTypeOuverture(t)), i.ouverture);
                    EXPECT_EQ(p->DonneNoJetonJumeau(t), 0);
                    EXPECT_EQ(p->EstALInterieurDeGuillemets(t), i.guillemets);
                    EXPECT_EQ(p->DonneAttributsStyle(t), i.style);
                }
                EXPECT_FALSE(p->ChangementIntronsEtc(&aucun, nullptr));
            }
        }
    }
}

// Without a sign of the zone inside it, a sentence may still hold an
// intrusion exactly when one of its one-unit tokens is a dash. Texts are
// looked at sixteen units at a time for a dash before their tokens are: a
// dash is found wherever it stands among the sixteen and in the units after
// the last sixteen, and a text of other units, ASCII or not, or whose dashes
// are all inside longer tokens, holds none.
TEST_F(Phrases, ADashTokenIsFoundWhereverItStands)
{
    std::vector<sIntron> const aucun;
    ctrl.intronsZones[0] = {aucun, {}};
    // Texts of 11, 32 and 40 units once the unit is in.
    std::u16string const alphabet = u"abcdefghijklmnopqrstuvwxyzabcdefghijklm";
    for (std::u16string const mot : {alphabet.substr(0, 10), alphabet.substr(0, 31), alphabet}) {
        for (char16_t const u : {u'-', u'\u2013', u'\u2014', u'\u00E9', u'\u0436', u' '}) {
            bool const tiret = UniCaractere::EstTiretOuTDU(u);
            for (std::size_t k = 0; k <= mot.size(); ++k) {
                std::u16string texte = mot;
                texte.insert(k, 1, u);
                SCOPED_TRACE(std::to_string(unsigned(u)) + " at " + std::to_string(k) + " of " +
                             std::to_string(texte.size()));
                auto const p = Phrase(texte, nullptr, 0, 100);
                EXPECT_EQ(p->AucuneIntrusionPossible(&aucun), !tiret);
            }
        }
    }
    for (std::u16string const texte :
         {std::u16string(u"Runs ---------- and \u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013 are words"),
          std::u16string(u"\u00C9t\u00E9 \u00E0 l'\u00E9cole, caf\u00E9 cr\u00E8me et cr\u00E9pes")}) {
        SCOPED_TRACE(to_string(nbk::ChaineN(texte)));
        EXPECT_TRUE(Phrase(texte, nullptr, 0, 100)->AucuneIntrusionPossible(&aucun));
    }
}

TEST_F(Phrases, DashAsides)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::vector<std::string> attendu;
    };
    Cas const cas[] = {
        {"two separator dashes pair, a hyphen inside a word never",
         u"Il vient – dit-il – demain.",
         {"-", "-", "1/16/2/0/6", "-", "-", "-", "1/16/2/2/2", "-", "-"}},
        {"a dash pending inside a parenthesis is forgotten when it closes",
         u"a – b (c – d) e – f.",
         {"-", "1/16/2/0/9", "-", "1/5/2/0/7", "-", "-", "-", "1/5/2/2/3", "-", "1/16/2/2/1", "-", "-"}},
        {"a lone dash", u"a – b.", {"-", "-", "-", "-"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Introns(*Phrase(c.texte)), c.attendu);
    }
}

TEST_F(Phrases, QuotationFlagsAndStyles)
{
    Francais(true);
    nbk::ChaineNAvecAttributs texte{nbk::ChaineN(u"Il dit « oui » ici.")};
    texte.MetsAttribut(9, 3, 2);
    auto const p = Phrase(texte);
    // Il + + dit + + « oui + + » ici + + .
    ASSERT_EQ(p->NbJetons(), 15);
    std::string guillemets;
    std::string styles;
    for (int32_t t = 0; t < p->NbJetons(); ++t) {
        guillemets += p->EstALInterieurDeGuillemets(t) ? '1' : '0';
        styles += char('0' + p->DonneAttributsStyle(t));
    }
    // From the opening mark to the closing one, both included.
    EXPECT_EQ(guillemets, "000000111110000");
    // The style reaches the word's extra tokens.
    EXPECT_EQ(styles, "000000022200000");
    EXPECT_FALSE(p->EstALInterieurDeGuillemets());
}

// Several quotations, nested, touching or many: each token inside one, marks
// included, is flagged, and those between them are not.
TEST_F(Phrases, QuotationFlagsOfSeveralQuotations)
{
    Francais(true);
    struct Cas {
        char const *nom;
        std::u16string texte;
        char const *attendu;
    };
    // « a + + » b « c » d . (a word's two extra tokens follow it)
    Cas const cas[] = {
        {"two", u"« a » b « c » d.", "11111011100"},
        {"nested", u"« a “ b ” c » d.", "11111111100"},
        {"touching", u"« a »« b » c.", "1111111100"},
        {"straight", u"\"a\" b \"c\" d.", "11111011100"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto const p = Phrase(c.texte);
        std::string guillemets;
        for (int32_t t = 0; t < p->NbJetons(); ++t)
            guillemets += p->EstALInterieurDeGuillemets(t) ? '1' : '0';
        EXPECT_EQ(guillemets, c.attendu);
    }
}

TEST_F(Phrases, FormattedRuns)
{
    // Il dit oui ici . with oui formatted, then the same run at the start.
    auto const p = ConstructeurPhrase(u"Il dit oui ici .").Style(2, 3, 2).Construis();
    auto const q = ConstructeurPhrase(u"Oui dit ici .").Style(0, 1, 2).Construis();
    auto const r = ConstructeurPhrase(u"Il dit oui .").Style(2, 3, 2).Construis();
    EXPECT_TRUE(p->EstDebutSegmentFormate(2, 2));
    EXPECT_FALSE(p->EstDebutSegmentFormate(1, 2));
    EXPECT_EQ(p->DonneFinSegmentFormate(2, 2), 3);
    EXPECT_EQ(p->DonneFinSegmentFormate(4, 2), 5);
    struct Cas {
        char const *nom;
        PhraseImpl const *phrase;
        int32_t premier;
        int32_t fin;
        bool dehors;
        bool attendu;
    };
    Cas const cas[] = {
        {"a formatted word inside the sentence", p.get(), 2, 3, false, true},
        {"a run that takes an unformatted token", p.get(), 1, 3, false, false},
        {"a run that stops inside the format", p.get(), 2, 2, false, false},
        {"the unformatted run before it", p.get(), 0, 2, true, true},
        {"a formatted run at the start", q.get(), 0, 1, false, true},
        {"a run just before the final punctuation", r.get(), 2, 3, false, true},
        {"an end past the tokens", p.get(), 2, 6, false, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.phrase->EstUnSegmentFormate(c.premier, c.fin, 2, c.dehors), c.attendu);
    }
    EXPECT_TRUE(p->DonneChaineJetonAGaucheEgale(3, nbk::ChaineN(u"oui")));
    EXPECT_FALSE(p->DonneChaineJetonAGaucheEgale(0, nbk::ChaineN(u"")));
}

// ---- Paragraphs, titles and lists ----

TEST_F(Phrases, ParagraphMarks)
{
    struct Cas {
        std::u16string texte;
        eMarqueDebutParag attendu;
    };
    Cas const cas[] = {
        {u"« — Oui.", eMarqueDebutParagTiretLong}, {u"— Oui.", eMarqueDebutParagTiretLong},
        {u"– Non.", eMarqueDebutParagTiretCourt},   {u"- Non.", eMarqueDebutParagTDU},
        {u"» suite.", eMarqueDebutParagGuillemetFermant}, {u"3. Trois", eMarqueDebutParagNumero},
        {u"-", eMarqueDebutParagAucune},             {u"", eMarqueDebutParagAucune},
        {u"Bonjour.", eMarqueDebutParagAucune},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(to_string(nbk::ChaineN(c.texte.c_str())));
        auto const p = Phrase(c.texte);
        EXPECT_EQ(p->CalculeMarqueDebutParag(), c.attendu);
        EXPECT_EQ(p->DonneMarqueDebutParag(), c.attendu);
    }
    // The following sentences of a paragraph take its mark.
    auto const a = Phrase(u"— Oui. ");
    auto const b = Phrase(u"Bien sûr.", a.get());
    EXPECT_EQ(b->DonneMarqueDebutParag(), eMarqueDebutParagTiretLong);
    EXPECT_TRUE(b->ParagCommenceParTiretLong());
}

TEST_F(Phrases, CaseOfTheFirstWordAndParagraphStarts)
{
    struct Cas {
        char const *nom;
        std::u16string precedente;
        int32_t nbRC;
        std::u16string texte;
        bool debut;
        int32_t casse;
    };
    Cas const cas[] = {
        {"after a semicolon", u"Il vient;", 0, u"il part.", false, 1},
        {"after a semicolon and a line break", u"Il vient;", 1, u"il part.", true, 3},
        {"a list of items ending with semicolons", u"Voici:", 1, u"un;", true, 3},
        {"after a question", u"Vient-il?", 0, u"oui.", false, 2},
        {"after a question and a line break", u"Vient-il?", 1, u"Oui.", true, 0},
        {"after a full stop", u"Il vient.", 0, u"Il part.", false, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto const p = Phrase(c.precedente, nullptr, c.nbRC);
        auto const q = Phrase(c.texte, p.get());
        EXPECT_EQ(q->EstEnDebutDeParagr(), c.debut);
        EXPECT_EQ(static_cast<int32_t>(q->ForceCassePremierMot()), c.casse);
    }
    auto const premiere = Phrase(u"Il vient.");
    EXPECT_TRUE(premiere->EstEnDebutDeParagr());
    EXPECT_EQ(static_cast<int32_t>(premiere->ForceCassePremierMot()), 0);
    EXPECT_TRUE(premiere->EstVraiDebutDeParagraphe(nullptr, false));
    // Re-linked after a sentence followed by a line break: the state changes.
    auto const autre = Phrase(u"Il pleut;", nullptr, 1);
    auto const q = Phrase(u"il part.", premiere.get());
    EXPECT_TRUE(q->AjusteCasseEtParag(autre.get()));
    EXPECT_FALSE(q->AjusteCasseEtParag(autre.get()));
}

TEST_F(Phrases, TrueParagraphStartsAndLineBreaksBefore)
{
    // After one line break, a new paragraph when the line before it followed
    // another sentence on the same line.
    auto const z = Phrase(u"Oui.", nullptr, 0);
    auto const a = Phrase(u"Il dit:", z.get(), 1);
    auto const b = Phrase(u"- un", a.get(), 1);
    auto const c = Phrase(u"- deux", b.get(), 0);
    EXPECT_TRUE(b->EstVraiDebutDeParagraphe(a.get(), false));
    auto const a2 = Phrase(u"Il dit:", nullptr, 1);
    auto const b2 = Phrase(u"suite", a2.get(), 1);
    EXPECT_EQ(b2->EstVraiDebutDeParagraphe(a2.get(), false), UniCaractere::EstDelimiteur(u':'));
    // Two items of one list after one line break: not a new paragraph, unless
    // they are the lines of a dialogue with the same mark.
    EXPECT_FALSE(c->EstVraiDebutDeParagraphe(b.get(), false));
    EXPECT_TRUE(c->EstVraiDebutDeParagraphe(b.get(), true));
    auto const d = Phrase(u"Fin.", c.get(), 0);
    EXPECT_FALSE(d->EstVraiDebutDeParagraphe(c.get(), false));
    auto const e = Phrase(u"Suite.", d.get(), 2);
    auto const f = Phrase(u"Autre.", e.get());
    EXPECT_TRUE(f->EstVraiDebutDeParagraphe(e.get(), false));
    EXPECT_TRUE(f->EstVraiDebutDeParagraphe(a.get(), false)); // not its previous sentence

    bool autreZone = false;
    auto const g = Phrase(u"Ailleurs.", f.get(), 0, 0, 1);
    EXPECT_EQ(g->CalculeRCDevant(f.get(), false, autreZone), 3);
    EXPECT_TRUE(autreZone);
    EXPECT_EQ(f->CalculeRCDevant(e.get(), false, autreZone), 0);
    EXPECT_FALSE(autreZone);
    EXPECT_EQ(f->CalculeRCDevant(b.get(), false, autreZone), 1);
    EXPECT_EQ(f->CalculeRCDevant(nullptr, false, autreZone), 0);

    // Taking another sentence's line breaks changes the paragraph end once.
    auto const h = Phrase(u"Seule.", nullptr, 0);
    EXPECT_TRUE(h->AjusteNbreDeRC(*e));
    EXPECT_EQ(h->NbreDeRC(), 2);
    EXPECT_EQ(h->CalculeRCFinaux(), 2);
    EXPECT_FALSE(h->AjusteNbreDeRC(*a));
}

TEST_F(Phrases, TheDialogueMarkIsAskedForOnlyWhereItChangesTheLineBreaksBefore)
{
    // Each sentence after the one before it in the text, and after others: the
    // shortcut must say "depends" exactly where the two marks give two
    // answers, or a display would be placed with the wrong breaks.
    auto const z = Phrase(u"Oui.", nullptr, 0);
    auto const a = Phrase(u"Il dit:", z.get(), 1);
    auto const b = Phrase(u"- un", a.get(), 1);
    auto const c = Phrase(u"- deux", b.get(), 1);
    auto const d = Phrase(u"« trois", c.get(), 1);
    auto const e = Phrase(u"Fin.", d.get(), 2);
    auto const f = Phrase(u"Suite.", e.get(), 1);
    auto const g = Phrase(u"Autre.", f.get(), 2);
    auto const h = Phrase(u"- quatre", g.get(), 1, 0, 1);
    auto const i = Phrase(u"- cinq", h.get(), 1, 0, 1);
    struct Cas {
        char const *nom;
        PhraseImpl *phrase;
        PhraseImpl *precedente;
        bool depend;
    };
    Cas const cas[] = {
        {"the first sentence", z.get(), nullptr, false},
        {"after a line ending with a colon", b.get(), a.get(), false},
        {"two items opened by the same dash", c.get(), b.get(), true},
        {"the same two items in another zone", i.get(), h.get(), true},
        {"an item after one opened by another mark", d.get(), c.get(), false},
        {"after two line breaks", f.get(), e.get(), false},
        {"an item after a paragraph of another zone", h.get(), g.get(), false},
        {"after one line break, no list item", g.get(), f.get(), false},
        {"after a sentence on the same line", a.get(), z.get(), false},
        {"after a sentence that is not the previous one", c.get(), a.get(), false},
        {"an item after a sentence of another zone", h.get(), f.get(), false},
    };
    // depend holds with the setting that a line break ends a paragraph; without
    // it the mark never counts.
    for (bool const reglage : {true, false}) {
        ON_CALL(contexte.prefs, RetourDeChariotEstFinDePara()).WillByDefault(::testing::Return(reglage));
        for (Cas const &x : cas) {
            SCOPED_TRACE(std::string(x.nom) + (reglage ? "" : ", setting off"));
            bool zone = false;
            int32_t const sans = x.phrase->CalculeRCDevant(x.precedente, false, zone);
            int32_t const avec = x.phrase->CalculeRCDevant(x.precedente, true, zone);
            EXPECT_EQ(x.phrase->RCDevantDependDuDialogue(x.precedente), sans != avec);
            EXPECT_EQ(x.phrase->RCDevantDependDuDialogue(x.precedente), reglage && x.depend);
        }
    }
}

TEST_F(Phrases, TitlesAndListItems)
{
    auto const titre = Phrase(u"Introduction", nullptr, 1);
    EXPECT_TRUE(titre->EstTitre());
    EXPECT_FALSE(Phrase(u"- Introduction", nullptr, 1)->EstTitre());
    EXPECT_FALSE(Phrase(u"Introduction.", nullptr, 1)->EstTitre());
    EXPECT_FALSE(Phrase(u"Introduction", nullptr, 0)->EstTitre());

    auto const intro = Phrase(u"Voici la liste :", titre.get(), 1);
    auto const item = Phrase(u"- pommes", intro.get(), 1);
    auto const item2 = Phrase(u"- POIRES", item.get(), 1);
    auto const majuscule = Phrase(u"- Pommes", item2.get(), 1);
    EXPECT_TRUE(item->EstElementDeListeNonMajusculise());
    EXPECT_TRUE(item2->EstElementDeListeNonMajusculise());
    EXPECT_FALSE(majuscule->EstElementDeListeNonMajusculise());
    EXPECT_FALSE(intro->EstElementDeListeNonMajusculise());
    EXPECT_TRUE(Phrase(u"2) deux", nullptr, 1)->EstElementDeListeNonMajusculise());
    PhraseImpl *introduction = nullptr;
    EXPECT_TRUE(item2->EstElementDeListeIntroduiteParDeuxPoints(&introduction));
    EXPECT_EQ(introduction, intro.get());
    EXPECT_FALSE(majuscule->EstElementDeListeIntroduiteParDeuxPoints(nullptr));

    // The introduction need not open its paragraph; an item may go on over more
    // sentences; a paragraph that is no item ends the walk.
    auto const avant = Phrase(u"Il faut des fruits.", nullptr, 0);
    auto const introSuite = Phrase(u"Voici la liste :", avant.get(), 1);
    auto const premier = Phrase(u"- pommes.", introSuite.get(), 0);
    auto const suite = Phrase(u"Elles sont rouges.", premier.get(), 1);
    auto const second = Phrase(u"- poires", suite.get(), 1);
    EXPECT_FALSE(introSuite->EstEnDebutDeParagr());
    introduction = nullptr;
    EXPECT_TRUE(premier->EstElementDeListeIntroduiteParDeuxPoints(&introduction));
    EXPECT_EQ(introduction, introSuite.get());
    introduction = nullptr;
    EXPECT_TRUE(second->EstElementDeListeIntroduiteParDeuxPoints(&introduction));
    EXPECT_EQ(introduction, introSuite.get());
    auto const sansDeuxPoints = Phrase(u"Voici la liste.", avant.get(), 1);
    auto const item3 = Phrase(u"- pommes", sansDeuxPoints.get(), 1);
    EXPECT_FALSE(item3->EstElementDeListeIntroduiteParDeuxPoints(nullptr));
    auto const paragraphe = Phrase(u"Un paragraphe :", nullptr, 1);
    auto const autre = Phrase(u"Un autre paragraphe.", paragraphe.get(), 1);
    auto const item4 = Phrase(u"- pommes", autre.get(), 1);
    EXPECT_FALSE(item4->EstElementDeListeIntroduiteParDeuxPoints(nullptr)) << "only the sentence right before counts";
    // Before the controller's first text, nothing is a list of that kind.
    fixture::FauxCtrlCorr ctrlAvant{contexte};
    ctrlAvant.options.avantPremierTexte = true;
    ctrl.ctrlCorr = &ctrlAvant;
    EXPECT_FALSE(item->EstElementDeListeIntroduiteParDeuxPoints(nullptr));
    ctrl.ctrlCorr = nullptr;
}

TEST_F(Phrases, ConstructionAndClone)
{
    auto const a = Phrase(u"Un.  ", nullptr, 1, 10);
    auto const b = std::make_shared<PhraseImpl>(nbk::ChaineNAvecAttributs(nbk::ChaineN(u"Deux.")), 15, a.get(), 0,
                                                &ctrl, 0, eNiveauIntron{}, eTypeIntronAucun, 3);
    EXPECT_EQ(a->DonnePhraseSuiv(), b.get());
    EXPECT_EQ(b->DonnePhrasePrec(), a.get());
    EXPECT_EQ(a->DonneLgDansTexteurInclBlancs(), 5);
    EXPECT_EQ(a->DonneLgDansTexteurExclBlancs(), 3);
    EXPECT_EQ(b->DonneIndexBlancConservay(), 3);
    EXPECT_NE(a->DonneUUID(), b->DonneUUID());
    EXPECT_EQ(b->DonneUUID().version(), boost::uuids::uuid::version_random_number_based);
    EXPECT_FALSE(b->EstDebutPhDsCorrecteurValide());
    b->MetsDebutDansCorrecteur(4);
    auto const clone = std::make_shared<PhraseImpl>(*b, a.get());
    EXPECT_NE(clone->DonneUUID(), b->DonneUUID());
    EXPECT_FALSE(clone->EstJetonisee());
    EXPECT_FALSE(clone->DonneIndexBlancConservay().has_value());
    EXPECT_FALSE(clone->EstDebutPhDsCorrecteurValide());
    EXPECT_EQ(clone->DonneDebutPhDsTexteur(), 15);
    EXPECT_EQ(to_string(clone->DonneTexteTexteur(true)), "Deux.");
    EXPECT_EQ(a->DonnePhraseSuiv(), clone.get());
}

// Sentence UUIDs come from the system's source in batches: each is a version-4
// UUID of the RFC 4122 variant, none repeats, across batches and threads.
TEST_F(Phrases, EverySentenceHasItsOwnRandomUUID)
{
    std::set<boost::uuids::uuid> vus;
    std::mutex mutex;
    auto const cree = [&](int nb) {
        for (int i = 0; i < nb; ++i) {
            auto const p = std::make_shared<PhraseImpl>(nbk::ChaineNAvecAttributs(nbk::ChaineN(u"Il dort.")), 0,
                                                        nullptr, 0, nullptr, 0, eNiveauIntron{}, eTypeIntronAucun,
                                                        std::nullopt);
            boost::uuids::uuid const u = p->DonneUUID();
            EXPECT_EQ(u.version(), boost::uuids::uuid::version_random_number_based);
            EXPECT_EQ(u.variant(), boost::uuids::uuid::variant_rfc_4122);
            std::lock_guard verrou(mutex);
            EXPECT_TRUE(vus.insert(u).second);
        }
    };
    std::vector<std::thread> fils;
    for (int f = 0; f < 4; ++f)
        fils.emplace_back(cree, 300);
    cree(300);
    for (std::thread &f : fils)
        f.join();
    EXPECT_EQ(vus.size(), 1500u);
}

TEST_F(Phrases, FactsFromTheControllerAndTheTexts)
{
    auto const a = Phrase(u"Il part", nullptr, 0, 10);
    auto const b = Phrase(u"Il vient.", a.get(), 0, 17, 1);
    // Shown when one of its languages is displayed.
    a->PrendsLangues(uint32_t(1) << 2);
    EXPECT_TRUE(a->DoitAfficherPhrase());
    fixture::FauxCtrlCorr faux{contexte};
    ctrl.ctrlCorr = &faux;
    EXPECT_TRUE(a->DoitAfficherPhrase());
    faux.options.espaceInsec = false;
    EXPECT_FALSE(a->EspaceInsecDisponible());
    EXPECT_TRUE(a->EspaceFineDisponible());
    ctrl.ctrlCorr = nullptr;
    a->PrendsLangues(1);
    EXPECT_FALSE(a->DoitAfficherPhrase());
    EXPECT_THROW(a->EspaceFineDisponible(), nbk::exceptions::PointeurInvalide);
    EXPECT_EQ(a->DonneRestrictionsCorrecteur(), 0u);

    EXPECT_TRUE(a->EstOuverte());
    EXPECT_FALSE(b->EstOuverte());
    EXPECT_TRUE(a->EstEnDebutDeZone());
    EXPECT_TRUE(b->EstEnDebutDeZone());
    EXPECT_FALSE(Phrase(u"Suite.", a.get(), 0, 18)->EstEnDebutDeZone());
    EXPECT_EQ(a->NbJetonsOpt(), a->NbJetons());
    a->DetruisJetons();
    EXPECT_FALSE(a->NbJetonsOpt().has_value());

    EXPECT_FALSE(b->EstDebutPhDsCorrecteurValide());
    b->DecaleDebutPh(5);
    EXPECT_EQ(b->DonneDebutPhDsCorrecteur(), 5);
    b->DecaleDebutPh(3);
    EXPECT_EQ(b->DonneDebutPhDsCorrecteur(), 8);

    auto const c = Phrase(u"Un\u200B mot", nullptr, 0, 100);
    EXPECT_TRUE(c->ContientCarNonEditable(90, 200));
    EXPECT_FALSE(c->ContientCarNonEditable(103, 200));
    EXPECT_FALSE(c->ContientCarNonEditable(200, 300));
    std::vector<std::pair<int32_t, int32_t>> const exclus = {{2, 3}};
    EXPECT_EQ(c->DonneIntervallesExclusParNormalisation(), exclus);
    EXPECT_TRUE(c->DonneTrace().EstVide());
}

// ---- Text to correct ----

TEST(TexteACorriger, ZonesAndTexts)
{
    nbk::ChaineNAvecAttributs texte{nbk::ChaineN(u"Bonjour.")};
    texte.MetsAttribut(0, 3, ZoneACorriger::kAttributExclu);
    TexteACorriger const courriel(texte, true);
    ASSERT_EQ(courriel.Zones.size(), 1u);
    EXPECT_TRUE(courriel.EstCourriel);
    EXPECT_EQ(courriel.Zones[0].Debut, 0);
    EXPECT_EQ(courriel.Zones[0].Fin, 8);
    EXPECT_FALSE(courriel.Zones[0].PeutEtreTexteRepris);
    EXPECT_FALSE(courriel.Zones[0].Texte.Attributs().empty());

    ZoneACorriger const brute(nbk::ChaineN(u"Salut"));
    EXPECT_TRUE(brute.Texte.Attributs().empty());
    EXPECT_EQ(brute.Fin, 5);
    ZoneACorriger const partie(texte, 2, 5, true);
    EXPECT_EQ(partie.Debut, 2);
    EXPECT_TRUE(partie.PeutEtreTexteRepris);
    ZoneACorriger const vide;
    EXPECT_EQ(vide.Fin, 0);
    EXPECT_TRUE(vide.Texte.EstVide());

    EXPECT_TRUE(TexteACorriger().Zones.empty());
    EXPECT_FALSE(TexteACorriger().EstCourriel);
    TexteACorriger source(texte, true);
    source.Zones.push_back(partie);
    TexteACorriger copie = source;
    EXPECT_EQ(copie.Zones.size(), 2u);
    TexteACorriger deplace = std::move(source);
    EXPECT_EQ(deplace.Zones.size(), 2u);
    EXPECT_TRUE(source.Zones.empty()); // NOLINT(bugprone-use-after-move): a moved-from text has no zones
    EXPECT_TRUE(deplace.EstCourriel);
    copie = std::move(deplace);
    EXPECT_TRUE(deplace.Zones.empty()); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(to_string(copie.Zones[1].Texte.Chaine()), "Bonjour.");
}

} // namespace
