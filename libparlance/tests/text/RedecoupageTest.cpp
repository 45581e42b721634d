// Cutting an edited text again around its change only: whatever the change,
// the cut must be the one a fresh cut of the new text gives, sentence for
// sentence, with the same marks for the next edit. Under AddressSanitizer, the
// reads the restart and the rejoining rely on are checked too: the sentences
// kept before the change are cut again with the text from the margin before
// the change poisoned, those kept after it with the text up to the margin
// after the change poisoned.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/text/DecoupagePhrases.h"

#if defined(__SANITIZE_ADDRESS__)
#define REDECOUPAGE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define REDECOUPAGE_ASAN 1
#endif
#endif
#ifdef REDECOUPAGE_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

using finphrase::BilanRedecoupe;
using finphrase::CoupeMemorisee;
using finphrase::CoupeTexte;
using finphrase::DecoupeTexte;
using finphrase::RedecoupeTexte;

std::string Utf8(std::u16string_view s) { return to_string(UniChaine(s)); }

std::string Decrit(CoupeMemorisee const &m)
{
    std::string r;
    for (CoupeTexte const &c : m.coupes)
        r += std::to_string(c.recherche) + "/" + std::to_string(c.debut) + "+" + std::to_string(c.longueur) + " rc" +
             std::to_string(c.nbRetours) + " b" + (c.decalageBlanc ? std::to_string(*c.decalageBlanc) : "-") + " [" +
             Utf8(m.texte.Prete().substr(std::size_t(c.debut), std::size_t(c.longueur))) + "]\n";
    return r;
}

// The cut again and a fresh cut of the same text give the same sentences and
// the same marks.
void CompareAvecCoupeFraiche(CoupeMemorisee const &recoupee, int debut, bool retourEstFin)
{
    CoupeMemorisee const fraiche = DecoupeTexte(nullptr, recoupee.texte.Prete(), debut, retourEstFin);
    ASSERT_EQ(Decrit(recoupee), Decrit(fraiche));
    EXPECT_EQ(recoupee.coupes, fraiche.coupes);
    EXPECT_EQ(recoupee.retours, fraiche.retours);
    EXPECT_EQ(recoupee.lignesEntieres, fraiche.lignesEntieres);
    EXPECT_EQ(recoupee.serieLongue, fraiche.serieLongue);
}

std::u16string Repete(std::u16string const &motif, int fois)
{
    std::u16string r;
    for (int i = 0; i < fois; ++i)
        r += motif;
    return r;
}

// Plain prose, long enough for the cut to restart before an edit in its middle
// and rejoin the old cut after it.
std::u16string const kProse = u"Le chat dort sur le tapis de la cuisine. Il dit oui à M. Martin, etc. ";

struct Cas {
    char const *nom;
    std::u16string avant;
    std::u16string apres;
    // Whether the cut may restart and may rejoin (-1: not checked).
    int reprend = -1;
    int rejoint = -1;
};

std::vector<Cas> TableCas()
{
    std::u16string const p = Repete(kProse, 60);
    std::u16string const lignes = Repete(u"Le chat dort sur le tapis\nde la cuisine. Il dit oui\n", 150);
    auto milieu = [](std::u16string t, std::u16string const &ancien, std::u16string const &nouveau) {
        std::size_t const i = t.find(ancien, t.size() / 2);
        return t.replace(i, ancien.size(), nouveau);
    };
    // Items just shorter than the window's step: each semicolon after a
    // digit widens it, up to the eleventh.
    std::u16string liste = u"(1;\n";
    for (int k = 2; k <= 12; ++k)
        liste += Repete(u"xy ", 18) + std::u16string(1, char16_t(u'0' + k % 10)) + u";\n";
    liste += u"fin) ";
    // Line breaks enough after it for a restart there.
    liste += Repete(u"Le chat dort.\n", 20);
    // The same with line breaks enough inside its items for a restart
    // anywhere in it, and no closing parenthesis: the first item's test reads
    // up to the eleventh, close to the change after the list.
    std::u16string listeCourte = u"(1;\n";
    for (int k = 2; k <= 12; ++k)
        listeCourte += Repete(u"xy xy xy xy\n", 4) + std::u16string(1, char16_t(u'0' + k % 10)) + u";\n";
    listeCourte += u"fin. ";
    auto const apresListe = [&](std::u16string t) {
        std::size_t const i = t.find(u"chat", liste.size() + 1000);
        return t.replace(i, 4, u"chien");
    };
    std::u16string const retours = Repete(u"Le chat dort sur le tapis\rde la cuisine. Il dit oui\r", 150);
    std::u16string const guillemets = Repete(kProse, 30) + u"« " + Repete(kProse, 4) + u" » " + Repete(kProse, 30);
    std::vector<Cas> cas = {
        {"a word replaced in plain prose", p, milieu(p, u"chat", u"chien"), 1, 1},
        {"a sentence end typed", p, milieu(p, u"dort sur", u"dort. Sur"), 1, 1},
        {"a sentence end removed", p, milieu(p, u"cuisine. Il", u"cuisine il"), 1, 1},
        {"an ellipsis typed", p, milieu(p, u"tapis", u"tapis..."), 1, 1},
        {"a semicolon at a line end", lignes, milieu(lignes, u"cuisine.", u"cuisine;\n"), 1, 1},
        {"a parenthesis opened and closed", p, milieu(p, u"sur le tapis", u"sur (le tapis) ici"), 1, 1},
        {"a parenthesis opened only", p, milieu(p, u"sur le", u"sur (1) le"), 1, 1},
        {"a low opening quote typed: the rest is cut again", p, milieu(p, u"dit oui", u"dit „oui"), 1, 0},
        {"a low opening quote removed", milieu(p, u"dit oui", u"dit „oui"), p, 1, 0},
        {"a closing quote after a low quote far before",
         u"„Il dort. " + p + u"Il dit “oui. " + p, u"„Il dort. " + p + u"Il dit “oui“. " + p, 1, 1},
        {"a line break typed in prose", p, milieu(p, u"tapis de", u"tapis\nde"), 1, 1},
        {"a blank line typed in prose", p, milieu(p, u"tapis de", u"tapis\n\nde"), 1, 1},
        {"an edit in wrapped lines", lignes, milieu(lignes, u"chat", u"chien"), 1, 1},
        {"an edit in the line after a wrapped line break", lignes, milieu(lignes, u"de la", u"De la"), 1, 1},
        {"a line break typed a few lines before short lines",
         p + Repete(u"Paris\nLyon\nNice\n", 5) + p,
         p.substr(0, p.size() - 20) + u"\n" + p.substr(p.size() - 20) + Repete(u"Paris\nLyon\nNice\n", 5) + p, -1,
         -1},
        {"a run of blank lines shortened", p + Repete(u"\n", 30) + p, p + Repete(u"\n", 3) + p, 1, 1},
        // The separators are cut again with the change; the sentences kept
        // read none of their line.
        {"a separator repeated on the edited line",
         p + u"Paris - Lyon - Nice " + p, p + u"Paris - Lyon - Nice - Rome " + p, 1, 1},
        {"a dash before a blank far before on the same line",
         u"Voici - le chat. " + p, u"Voici - le chat. " + milieu(p, u"chat", u"chien"), 0, 1},
        {"a tab inside a sentence far after on the same line",
         milieu(p, u"chat", u"chien") + u"Il dit\toui. " + kProse, p + u"Il dit\toui. " + kProse, -1, -1},
        {"a tab on another line", u"\tLe chat.\n" + lignes, u"\tLe chat.\n" + milieu(lignes, u"chat", u"chien"), 1,
         1},
        // The test of the line break before the paragraph reads the whole
        // paragraph.
        {"a line break before a one-line paragraph", u"Le titre\n" + p, u"Le titre\n" + milieu(p, u"chat", u"chien"),
         0, 1},
        {"a long run without lowercase letters", p + Repete(u"ABC 123 ", 40) + p,
         milieu(p + Repete(u"ABC 123 ", 40) + p, u"chat", u"chien"), 0, 0},
        {"a long run created by the edit", p, milieu(p, u"chat", Repete(u"X", 300)), 0, 0},
        {"an edit at the start", p, u"Oui. " + p, 0, 1},
        {"an edit at the end", p, p + u"Non.", 1, 0},
        {"everything deleted", p, u"", 0, 0},
        {"from nothing", u"", p, 0, 0},
        {"a sentence typed twice over", p, milieu(p, u"Il dit", u"Il dit oui. Il dit"), 1, 1},
        // The semicolon rule's windows at their longest, a restart's reach
        // before the change and a rejoining's after it.
        {"a numbered list held in a parenthesis a restart's reach before", liste + p, apresListe(liste + p), 1, 1},
        {"a numbered list held in a parenthesis a rejoining's reach after", p + liste + p,
         p.substr(0, p.size() - 900) + u"Le chien. " + p.substr(p.size() - 900) + liste + p, 1, 1},
        {"a numbered list whose windows reach the change", listeCourte + p,
         listeCourte + u"Oui. " + p, 0, 1},
        {"carriage returns as line ends", retours, milieu(retours, u"chat", u"chien"), 1, 1},
        {"a carriage return typed", retours, milieu(retours, u"tapis\rde", u"tapis.\rDe"), 1, 1},
        {"an edit inside a quotation", guillemets, milieu(guillemets, u"chat", u"chien"), 1, 1},
        {"a closing guillemet removed", guillemets, milieu(guillemets, u" »", u""), 1, 1},
        {"a change longer than the reach", p,
         p.substr(0, 1200) + Repete(u"Un autre texte, bien plus long; ", 90) + p.substr(p.size() - 1200), -1, -1},
    };
    return cas;
}

#ifdef REDECOUPAGE_ASAN
// The text in a buffer of its own size, with [poisonDebut, poisonFin)
// poisoned while the cutter cuts the given sentences again from their search
// starts: a read there stops the test with the sanitizer's report. Each must
// come out as it was.
void RecoupeSousPoison(CoupeMemorisee const &m, std::size_t premiere, std::size_t fin, int poisonDebut,
                       int poisonFin, bool retourEstFin)
{
    std::size_t const n = m.texte.Longueur();
    std::unique_ptr<char16_t[]> const tampon(new char16_t[n]);
    std::copy(m.texte.Prete().begin(), m.texte.Prete().end(), tampon.get());
    int const a = std::max(poisonDebut, 0);
    int const b = std::min(poisonFin, int(n));
    if (b > a)
        ASAN_POISON_MEMORY_REGION(tampon.get() + a, std::size_t(b - a) * sizeof(char16_t));
    for (std::size_t k = premiere; k < fin; ++k) {
        CoupeTexte const &c = m.coupes[k];
        int position = c.recherche;
        nbk::ChaineN phrase;
        int debut = 0;
        int16_t nbRetours = 0;
        std::optional<int> decalage;
        int const lg = finphrase::DecoupePhraseSuivante(nullptr, tampon.get(), int(n), position, phrase, debut,
                                                        nbRetours, retourEstFin, decalage);
        EXPECT_EQ(debut, c.debut);
        EXPECT_EQ(lg, c.longueur);
    }
    if (b > a)
        ASAN_UNPOISON_MEMORY_REGION(tampon.get() + a, std::size_t(b - a) * sizeof(char16_t));
}
#endif

class Redecoupage : public ::testing::TestWithParam<Cas> {};

TEST_P(Redecoupage, DonneLaCoupeDUneCoupeFraiche)
{
    Cas const &cas = GetParam();
    for (bool retourEstFin : {false, true}) {
        SCOPED_TRACE(retourEstFin ? "every line break ends" : "line breaks confirmed");
        CoupeMemorisee const ancienne = DecoupeTexte(nullptr, cas.avant, 0, retourEstFin);
        BilanRedecoupe bilan;
        CoupeMemorisee const recoupee = RedecoupeTexte(nullptr, ancienne, cas.apres, 0, retourEstFin, &bilan);
        CompareAvecCoupeFraiche(recoupee, 0, retourEstFin);
        if (cas.reprend >= 0) {
            EXPECT_EQ(bilan.reprise > 0, cas.reprend == 1);
        }
        if (cas.rejoint >= 0) {
            EXPECT_EQ(bilan.rejointe >= 0, cas.rejoint == 1);
        }
#ifdef REDECOUPAGE_ASAN
        // The sentences kept read nothing of the change and its margins
        // (texts with “ or ‘ aside, whose closing test looks back for a „
        // anywhere before).
        if (cas.avant.find_first_of(u"“‘") == std::u16string::npos) {
            if (bilan.reprise > 0)
                RecoupeSousPoison(ancienne, 0, std::size_t(bilan.reprise),
                                  bilan.debutEdition - finphrase::kMargeRedecoupe, int(cas.avant.size()),
                                  retourEstFin);
            if (bilan.rejointe >= 0)
                RecoupeSousPoison(ancienne, std::size_t(bilan.rejointe), ancienne.coupes.size(), 0,
                                  bilan.finAncienne + finphrase::kMargeRedecoupe, retourEstFin);
        }
#endif
        // Given again unchanged, the text keeps every sentence.
        CoupeMemorisee const encore = RedecoupeTexte(nullptr, recoupee, cas.apres, 0, retourEstFin);
        EXPECT_EQ(encore.coupes, recoupee.coupes);
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, Redecoupage, ::testing::ValuesIn(TableCas()), [](auto const &info) {
    std::string nom;
    for (char const *c = info.param.nom; *c; ++c)
        nom += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return nom;
});

// The cut starts where its zone does, and the cut again from another start is
// a fresh cut.
TEST(RedecoupageDebut, UneZoneQuiCommenceAilleurs)
{
    std::u16string const texte = Repete(kProse, 40);
    CoupeMemorisee const ancienne = DecoupeTexte(nullptr, texte, 0, false);
    for (int debut : {0, 15, int(texte.size() / 2)}) {
        std::u16string edite = texte;
        edite.replace(texte.size() * 3 / 4, 4, u"chien");
        CoupeMemorisee const recoupee = RedecoupeTexte(nullptr, ancienne, edite, debut, false);
        CompareAvecCoupeFraiche(recoupee, debut, false);
    }
}

// ---- Random edits ----

// Pieces of a varied text: prose, abbreviations, quotes of every kind, lists,
// short lines, blank lines, tabs and indentation, dashes, references.
std::vector<std::u16string> const kMorceaux = {
    u"Le chat dort sur le tapis. ", u"Il dit oui à M. Martin. ", u"Voir p. 12 et suiv. ",
    u"« Tu viens ? » dit-il. ", u"Il a dit “oui” hier. ", u"„Ja“, sagte er. ", u"Le ‚petit‘ mot. ",
    u"(Voir plus haut.) ", u"Les fruits; les légumes;\n", u"1. Le premier point\n", u"2) Le second\n",
    u"Paris - Lyon - Nice\n", u"INTRODUCTION - Le texte suit. ", u"\n", u"\n\n", u"\n\n\n\n",
    u"\tUn alinéa ici.\n", u"    Quatre blancs ici. ", u"Un renvoi [12][13]. ", u"Etc... Et puis ? Non ! ",
    u"Un mot — une incise — ici. ", u"De : Paul\nObjet : rien\n", u"www.exemple.fr est là. ",
    u"Il est 10 h. 30. ", u"J.-C. est né. ", u"Ceci/cela / autre. ", u"Et\r\nla suite. ",
    u"Fin de ligne\ndans la phrase. ", u"IL CRIE FORT. ", u"Le 12.3.2020 ou 3.14. ",
};

std::u16string const kInsertions[] = {
    u"x", u" ", u". ", u".", u"\n", u"\n\n", u"„", u"“", u"”", u"«", u"»", u"(", u")", u";", u" - ",
    u"\t", u"    ", u"M. ", u"...", u"? ", u"Le chien. ", u"1. ", u"\r\n", u"‚", u"‘", u"’", u"/",
};

std::u16string TexteVarie(std::mt19937 &alea, std::size_t taille)
{
    std::u16string t;
    std::uniform_int_distribution<std::size_t> choix(0, kMorceaux.size() - 1);
    std::uniform_int_distribution<int> prose(0, 2);
    while (t.size() < taille)
        t += prose(alea) == 0 ? kMorceaux[choix(alea)] : kProse;
    return t;
}

std::u16string Edite(std::mt19937 &alea, std::u16string t)
{
    std::uniform_int_distribution<std::size_t> position(0, t.size());
    std::uniform_int_distribution<int> genre(0, 5);
    std::size_t const i = position(alea);
    std::size_t const reste = t.size() - i;
    std::u16string const &insere = kInsertions[std::uniform_int_distribution<std::size_t>(
        0, std::size(kInsertions) - 1)(alea)];
    switch (genre(alea)) {
    case 0:
    case 1:
        return t.insert(i, insere);
    case 2:
        return t.erase(i, std::min<std::size_t>(reste, std::uniform_int_distribution<std::size_t>(1, 4)(alea)));
    case 3:
        return t.replace(i, std::min<std::size_t>(reste, 3), insere);
    case 4:
        // A deleted run of text, a sentence or two.
        return t.erase(i, std::min<std::size_t>(reste, std::uniform_int_distribution<std::size_t>(5, 120)(alea)));
    default:
        // A piece pasted.
        return t.insert(i, kMorceaux[std::uniform_int_distribution<std::size_t>(0, kMorceaux.size() - 1)(alea)]);
    }
}

// Many random edits, each taken from the cut of the one before: every cut
// again equals a fresh cut. Under AddressSanitizer, the sentences the cut kept
// are cut again in the old text with the change and its margin poisoned (texts
// without “ and ‘, whose closing test looks back for a „ anywhere before,
// which the rejoining allows for otherwise).
TEST(RedecoupageAleatoire, ChaqueEditionDonneLaCoupeDUneCoupeFraiche)
{
    std::mt19937 alea(20261229);
    int reprises = 0;
    int rejointes = 0;
    for (int texteNo = 0; texteNo < 6; ++texteNo) {
        bool const retourEstFin = texteNo % 3 == 2;
        std::u16string texte = TexteVarie(alea, 9000);
        CoupeMemorisee coupe = DecoupeTexte(nullptr, texte, 0, retourEstFin);
        for (int edition = 0; edition < 60; ++edition) {
            SCOPED_TRACE("text " + std::to_string(texteNo) + ", edit " + std::to_string(edition));
            std::u16string const edite = Edite(alea, texte);
            BilanRedecoupe bilan;
            CoupeMemorisee recoupee = RedecoupeTexte(nullptr, coupe, edite, 0, retourEstFin, &bilan);
            ASSERT_NO_FATAL_FAILURE(CompareAvecCoupeFraiche(recoupee, 0, retourEstFin));
            reprises += bilan.reprise > 0 ? 1 : 0;
            rejointes += bilan.rejointe >= 0 ? 1 : 0;
#ifdef REDECOUPAGE_ASAN
            bool const sansGuillemetAnglais = texte.find_first_of(u"“‘") == std::u16string::npos;
            if (sansGuillemetAnglais && bilan.reprise > 0)
                RecoupeSousPoison(coupe, 0, std::size_t(bilan.reprise),
                                  bilan.debutEdition - finphrase::kMargeRedecoupe, int(texte.size()), retourEstFin);
            if (sansGuillemetAnglais && bilan.rejointe >= 0)
                RecoupeSousPoison(coupe, std::size_t(bilan.rejointe), coupe.coupes.size(), 0,
                                  bilan.finAncienne + finphrase::kMargeRedecoupe, retourEstFin);
#endif
            texte = edite;
            coupe = std::move(recoupee);
        }
    }
    // The edits did restart and rejoin the old cut, or the test would prove
    // nothing of them.
    EXPECT_GT(reprises, 0);
    EXPECT_GT(rejointes, 0);
}

// The same under poison on texts without “ and ‘ at all, so that every edit's
// kept sentences are checked.
TEST(RedecoupageAleatoire, LesPhrasesGardeesNeLisentRienDuChangement)
{
#ifndef REDECOUPAGE_ASAN
    GTEST_SKIP() << "needs AddressSanitizer";
#else
    std::mt19937 alea(1229);
    int verifiees = 0;
    for (int texteNo = 0; texteNo < 6; ++texteNo) {
        bool const retourEstFin = texteNo % 2 == 1;
        std::u16string texte = TexteVarie(alea, 8000);
        for (char16_t &c : texte)
            if (c == u'“' || c == u'‘')
                c = u'"';
        CoupeMemorisee coupe = DecoupeTexte(nullptr, texte, 0, retourEstFin);
        for (int edition = 0; edition < 50; ++edition) {
            SCOPED_TRACE("text " + std::to_string(texteNo) + ", edit " + std::to_string(edition));
            std::u16string edite = Edite(alea, texte);
            for (char16_t &c : edite)
                if (c == u'“' || c == u'‘')
                    c = u'"';
            BilanRedecoupe bilan;
            CoupeMemorisee recoupee = RedecoupeTexte(nullptr, coupe, edite, 0, retourEstFin, &bilan);
            if (bilan.reprise > 0) {
                RecoupeSousPoison(coupe, 0, std::size_t(bilan.reprise),
                                  bilan.debutEdition - finphrase::kMargeRedecoupe, int(texte.size()), retourEstFin);
                ++verifiees;
            }
            if (bilan.rejointe >= 0) {
                RecoupeSousPoison(coupe, std::size_t(bilan.rejointe), coupe.coupes.size(), 0,
                                  bilan.finAncienne + finphrase::kMargeRedecoupe, retourEstFin);
                ++verifiees;
            }
            texte = std::move(edite);
            coupe = std::move(recoupee);
        }
    }
    EXPECT_GT(verifiees, 0);
#endif
}

// The common start and end of two texts, across the block bounds of the
// comparison, against a comparison one unit after the other.
TEST(TextesCommuns, DebutEtFinCommunsCommeUnAUn)
{
    for (std::size_t const longueur : {0u, 1u, 2047u, 2048u, 2049u, 4096u, 5000u}) {
        std::u16string a(longueur, u'a');
        for (std::size_t k = 0; k < longueur; ++k)
            a[k] = static_cast<char16_t>(u'a' + (k * 31) % 26);
        std::vector<std::size_t> ecarts = {0, 1, 2046, 2047, 2048, 2049, 4095, 4096, longueur / 2};
        if (longueur > 0)
            ecarts.push_back(longueur - 1);
        for (std::size_t const ecart : ecarts) {
            if (ecart >= longueur && longueur > 0)
                continue;
            for (int const sorte : {0, 1, 2}) {
                std::u16string b = a;
                if (longueur > 0 && sorte == 0)
                    b[ecart] = u'\u00e9';
                else if (sorte == 1)
                    b.insert(std::min(ecart, b.size()), u"xyz");
                else if (longueur > 0)
                    b.erase(ecart, 1);
                SCOPED_TRACE(std::to_string(longueur) + " at " + std::to_string(ecart) + " kind " + std::to_string(sorte));
                std::size_t debut = 0;
                while (debut < a.size() && debut < b.size() && a[debut] == b[debut])
                    ++debut;
                std::size_t fin = 0;
                while (fin < a.size() && fin < b.size() && a[a.size() - 1 - fin] == b[b.size() - 1 - fin])
                    ++fin;
                EXPECT_EQ(finphrase::LongueurDebutCommun(a, b), debut);
                EXPECT_EQ(finphrase::LongueurFinCommune(a, b), fin);
                EXPECT_EQ(finphrase::LongueurFinCommune(b, a), fin);
            }
        }
    }
}

// A fresh cut's line breaks, lines read whole and long-run flag, against
// their rules tested at every unit: runs of small ASCII letters against and
// beside the other units, at the run bound, at the ends of the text.
TEST(CoupeFraiche, SesReperesSontCeuxDeChaqueUnite)
{
    using UC = UniCaractere;
    auto const reference = [](std::u16string_view t, std::vector<int> &retours, std::vector<int> &lignes) {
        int sansMinuscule = 0;
        int lettres = 0;
        bool serie = false;
        for (std::size_t i = 0; i < t.size(); ++i) {
            char16_t const c = t[i];
            if (UC::EstReturn(c))
                retours.push_back(int(i));
            bool const quatre = UC::EstEspace(c) && i + 3 < t.size() && UC::EstEspace(t[i + 1]) &&
                                UC::EstEspace(t[i + 2]) && UC::EstEspace(t[i + 3]);
            bool const avantBlanc =
                (UC::EstTiretOuTDU(c) || c == u'/') && (i + 1 >= t.size() || UC::EstBlanc(t[i + 1]));
            if (c == u'\t' || quatre || avantBlanc)
                lignes.push_back(int(i));
            sansMinuscule = UC::EstMinuscule(c) ? 0 : sansMinuscule + 1;
            lettres = UC::EstLettre(c) ? lettres + 1 : 0;
            serie = serie || sansMinuscule > 200 || lettres > 200;
        }
        return serie;
    };
    std::u16string const a200(200, u'a');
    std::vector<std::u16string> const textes = {
        u"",
        u"a",
        u"abc",
        u"/",
        u"-",
        u"a-",
        u"a/ b- c\u2014 d\u2013\u00A0e-f/g",
        u"a\tb\t",
        u"a   b    c\t\t    ",
        u"a\r\nb\nc\rd\u2028e\u2029f\r\n",
        u"z{a`b@c[d",
        a200,
        a200 + u"a",
        a200 + u" ",
        u"x" + a200,
        u"X" + a200,
        a200.substr(100) + u"\u00e9" + a200.substr(100),
        a200.substr(100) + u"\u00e9" + a200.substr(99),
        a200.substr(100) + u"A" + a200.substr(99),
        a200.substr(100) + u"1" + a200,
        std::u16string(200, u'A'),
        std::u16string(201, u'A'),
        std::u16string(100, u'B') + u"a" + std::u16string(150, u'C'),
        std::u16string(201, u'7'),
        std::u16string(100, u'7') + u"b" + std::u16string(200, u'7'),
        std::u16string(100, u' ') + u"q" + std::u16string(101, u' ') + u"\u00C9",
        u"Il dit : \u00ab oui \u00bb. Puis -- rien /\n\tFin.    ",
    };
    for (std::u16string const &t : textes)
        for (int const debut : {0, 3}) {
            SCOPED_TRACE(Utf8(t) + " from " + std::to_string(debut));
            CoupeMemorisee const m = DecoupeTexte(nullptr, t, debut, false);
            std::vector<int> retours;
            std::vector<int> lignes;
            bool const serie = reference(t, retours, lignes);
            EXPECT_EQ(m.retours, retours);
            EXPECT_EQ(m.lignesEntieres, lignes);
            EXPECT_EQ(m.serieLongue, serie);
        }
}

} // namespace
