// The scanners on damaged input: every text cut at every position, each scanner
// tried at every position of every cut, each cut in storage that ends right after
// its terminating U+0000 (so that AddressSanitizer sees any read past it). And the
// allocations of scanning text where nothing matches: none.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "libparlance/forms/LangagesFormes.h"
#include "libparlance/forms/LangagesNumeriques.h"
#include "libparlance/forms/LangagesFormesEnumerationsSymboles.h"
#include "libparlance/tests/forms/DetecteurEssai.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' allocator hooks (their runtime's interface): a sanitizer owns
// malloc, which this file must not take over.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(volatile void const *, std::size_t),
                                                         void (*)(volatile void const *));
#endif

namespace {

std::atomic<bool> gCompte{false};
std::atomic<long> gAllocations{0};

void NoteAllocation()
{
    if (gCompte.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
namespace {
void CrochetMalloc(volatile void const *, std::size_t) { NoteAllocation(); }
void CrochetFree(volatile void const *) {}
// Every malloc and operator new of the process goes through the sanitizer's allocator.
[[maybe_unused]] int const gCrochets = __sanitizer_install_malloc_and_free_hooks(CrochetMalloc, CrochetFree);
} // namespace
#else
// Without the sanitizer, the C allocator's entry points are taken over here and
// handed on to glibc's own (operator new calls malloc).
extern "C" {
void *__libc_malloc(std::size_t);
void *__libc_calloc(std::size_t, std::size_t);
void *__libc_realloc(void *, std::size_t);
void *malloc(std::size_t n) noexcept
{
    NoteAllocation();
    return __libc_malloc(n);
}
void *calloc(std::size_t n, std::size_t t) noexcept
{
    NoteAllocation();
    return __libc_calloc(n, t);
}
void *realloc(void *p, std::size_t n) noexcept
{
    NoteAllocation();
    return __libc_realloc(p, n);
}
}
#endif

namespace {

using nbk::ChaineN;
using Scanneur = bool (DetecteurEssai::*)(char16_t const *, std::size_t, std::size_t &,
                                          DetecteurFormesSpeciales::TableScanneur &, bool);
constexpr Scanneur kScanneurs[] = {&DetecteurEssai::ScanURL, &DetecteurEssai::ScanCourriel,
                                   &DetecteurEssai::ScanCheminWindows, &DetecteurEssai::ScanCodePostal,
                                   // Dates, times and telephone numbers.
                                   &DetecteurEssai::ScanDate, &DetecteurEssai::ScanHeure,
                                   &DetecteurEssai::ScanHeureHHMM, &DetecteurEssai::ScanHeureHHMMSS,
                                   &DetecteurEssai::ScanTelNumerosEurope, &DetecteurEssai::ScanNoTelAmerique,
                                   &DetecteurEssai::ScanNoTelFormatNordAmericain,
                                   &DetecteurEssai::ScanNoTelChiffreLettreRestrictif,
                                   // List markers to emoticons.
                                   &DetecteurEssai::ScanEnumerateurTermineAvecBlancs, &DetecteurEssai::ScanInitiales,
                                   &DetecteurEssai::ScanInitialesPossiblesPourNP, &DetecteurEssai::ScanInterpellation,
                                   &DetecteurEssai::ScanHashtag, &DetecteurEssai::ScanSuiteDeSoulignes,
                                   &DetecteurEssai::ScanSymbole, &DetecteurEssai::ScanEmoticones,
                                   &DetecteurEssai::ScanDimensionImp, &DetecteurEssai::ScanMontantArgent,
                                   &DetecteurEssai::ScanPositionGeo};

// Texts of the scanners' tables, and sentences that hold forms.
std::u16string const kTextes[] = {
    u"www.site.test.", u"a.test/ab", u"site.test/ab cd", u"site.test///", u"http://site.test/?a=1&b=2#z",
    u"http://192.0.2.1", u"www.site.test:80", u"mon_site.quebecois", u"x=1/site.test", u"//site.test",
    u"mot.mot-x", u"site.Test", u".x.test/ab", u"mailto:abc", u"HTTP://site.test", u"http : //site.test",
    u"www1234.site.test", u"site.test /ab", u"site.test/x/ab / mot", u"site.test/x/ab - cd", u"http:// mot",
    u"http://x/ mot", u"site.test/\u00ABab\u00BB", u"site.test/ \t\x01 a", u"user@example.com, xy", u"x@y--z.u",
    u"x@y.u-", u"a@b.c\u00E9", u"\u00E9@b.cd", u"C:\\Program Files\\x.txt et", u"C:\\a b\\c d", u"C:\\a\\\\b",
    u"C:\\a b?", u"12345-6789 et", u"H2X 1Y4", u"A9A   9A9", u"SW1A 1AA", u"W1A 0AXY", u"DN55 1PT",
    u"\u00C9crivez \u00E0 marie.dupont@exemple.fr ou voyez https://exemple.fr/aide.",
    u"Send it to London NW1 6XE, or see www.example.com/a b/c today.",
    u"Le fichier C:\\Users\\Jean Dupont\\notes.txt est \u00E0 K1A 0B1 (voir ftp://x.y/ z).",
    u"\xD800\xDC00@a.b http://\xDBFF\xDFFF/\xFFFF",
    // Dates, times, telephone numbers, numbers, fractions and intervals.
    u"31/12/2020/14:30", u"12 05  2020   9:5", u"2020.12.31.23:59", u"12.05.2020", u"5.12.09", u"1.1.2", u"0.5.",
    u"7\u20133\u20131999\u20138:5", u"1/12/00/8:49", u"10 h 15 min 30 s pm", u"10:15:30,25 a.m.", u"9 : 30 am",
    u"7mn. 24 sec.", u"9m.12", u"5 m. 30", u"9:05:07 sec.", u"12 h 30 min 45 s", u"+33 (0)1 23 45 67 89",
    u"(33)(1)23.45.67.89", u"02 / 123 45 67", u"022.345.67.89.10", u"00 800 12 34 56 78", u"+32 [0]2  123-45-67",
    u"(+1)-212-555-1234", u"1-(212)-555-1234", u"+ 1 12 34 56 78", u"212-555-1234-5", u"5-212-555-1234",
    u"1 (800) CADEAUX", u"1-800-GO-2-SAVE", u"555-HELPME", u"1 234 567,", u"1'234'567.", u"012 345 6789",
    u"1,000-2,000", u"9,00-10", u"5--3", u"1.5/6", u"99999999999999999999/1", u"3/4-2",
    u"Rendez-vous le 12/05/2024 \u00E0 9 h 30 au 01 23 45 67 89 ou au (212) 555-1234, 1 234 places, 3/4 pleines.",
    // List markers (their checks read up to two units past a short match), initials,
    // names, hashtags, symbols, emoticons, lengths, sums and positions.
    u"1. x", u"1.2.3 x", u"3-4 \u20AC", u"1.2)  \u00A3", u"A. B. Dupont", u"x-", u"x-ray", u"M.", u"C.a",
    u"mi-temps", u"MCM x", u"\u2014\u2014\u2014 x", u"1.\u2013\u2013\u2013\u2013 x", u"AB/CD/EF", u"ABC/DE",
    u"J.-P. Sartre", u"J.  P.'", u"@alpha.beta.gamma", u"[~ab.cd]", u"+1_2a", u"#a_b_c", u"#12_", u"___a",
    u"ab----x", u">:-)))", u"{;\u2014D", u"(-:", u"|-D", u"5' \u2013 6 \u00BD \u2033", u"5'101/2\u2033",
    u"5\u2019 6\u2019\u2019", u"45\u00B0 30'15\u2033", u"12345678901234567890.\u2013",
    u"N 45\u00B030'15\u2019\u2019 N", u"45\u00B030'15' N", u"12\u00B0 N'a", u"12\u00B0 N'",
};

TEST(EntreesAbimeesFormes, EveryCutEveryPositionEveryScanner)
{
    for (std::u16string const &brut : kTextes) {
        // Blanks made spaces beforehand, so that the detector keeps the cut's storage.
        std::u16string const texte(ChaineN(brut).NormaliseBlanc(u' ').Prete());
        for (std::size_t k = 0; k <= texte.size(); ++k) {
            // Exactly k units and the terminator, nothing more.
            std::unique_ptr<char16_t[]> tampon(new char16_t[k + 1]);
            std::memcpy(tampon.get(), texte.data(), k * sizeof(char16_t));
            tampon[k] = u'\0';
            ChaineN const coupe(tampon.get(), k, TagStatique());
            DetecteurEssai d(coupe, DetecteurEssai::Bornes(coupe), true);
            ASSERT_EQ(d.Texte().PreteUniCString(), tampon.get()) << "the cut must stay in its own storage";
            DetecteurFormesSpeciales::TableScanneur table;
            for (std::size_t p = 0; p <= k; ++p)
                for (Scanneur s : kScanneurs) {
                    std::size_t index = 0;
                    (d.*s)(d.A(p), p, index, table, false);
                }
            for (DetecteurEssai::Appel const &a : d.appels)
                ASSERT_LE(a.forme.debut + a.forme.longueur, k);

            // The checks of numbers, fractions and intervals: every piece that ends
            // at the cut, borrowed from its storage, and every position of it.
            for (std::size_t p = 0; p <= k; ++p) {
                ChaineN morceau(tampon.get() + p, k - p, TagStatique());
                for (std::size_t l : {std::size_t(0), k - p, k - p + 1})
                    DetecteurEssai::EstGrandNombre(morceau, l);
                ChaineN const forme(tampon.get() + p, k - p, TagStatique());
                for (std::size_t position : {std::size_t(0), p, k, k + 1})
                    d.FractionOuIntervalleEstValide(forme, position);
            }
        }
    }
}

// At the look-ahead: an address of exactly that many units is read, one unit more
// and the scanner gives up.
TEST(EntreesAbimeesFormes, LookAheadEdge)
{
    std::size_t const limite = DetecteurFormesSpeciales::kLectureMaxAdresse;
    struct Cas {
        char const *nom;
        std::u16string debut;
        std::u16string fin;
        std::u16string apres; // ends the reading at once
        Scanneur scan;
    };
    Cas const cas[] = {
        {"url", u"http://site.test/", u"", u")", &DetecteurEssai::ScanURL},
        {"courriel", u"", u"@site.test", u" suite", &DetecteurEssai::ScanCourriel},
    };
    for (Cas const &c : cas) {
        for (std::size_t total : {limite - 1, limite, limite + 1}) {
            std::u16string texte = c.debut;
            texte.append(total - c.debut.size() - c.fin.size(), u'a');
            texte += c.fin;
            texte += c.apres;
            DetecteurEssai d(texte);
            DetecteurFormesSpeciales::TableScanneur table;
            std::size_t index = 0;
            bool const r = (d.*c.scan)(d.A(0), 0, index, table, false);
            SCOPED_TRACE(std::string(c.nom) + " " + std::to_string(total));
            if (total <= limite) {
                EXPECT_TRUE(r);
                ASSERT_EQ(d.appels.size(), 1u);
                EXPECT_EQ(d.appels[0].forme.longueur, total);
            } else {
                EXPECT_FALSE(r);
                EXPECT_TRUE(d.appels.empty());
            }
        }
    }
}

// The languages are built on first use, and each one's deterministic automaton
// at its first match that may start: both before counting.
void ConstruisLangages()
{
    formes::Automate const *const langages[] = {
        &formes::AutomateURL(),          &formes::AutomateCourriel(),          &formes::AutomateCheminWindows(),
        &formes::AutomateCodePostal(),   &formes::AutomateDate(),              &formes::AutomateHeure(),
        &formes::AutomateHeureHHMM(),    &formes::AutomateHeureHHMMSS(),       &formes::AutomateTelEurope(),
        &formes::AutomateTelAmerique(),  &formes::AutomateTelLettres(),        &formes::AutomateTelChiffreLettre(),
        &formes::AutomateEnumeration(),  &formes::AutomateDimensionImperiale(), &formes::AutomateMontant(),
        &formes::AutomatePositionGeo(),  &formes::AutomateInitialesNomPropre(), &formes::AutomateInterpellation(),
        &formes::AutomateHashtag(),      &formes::AutomateEmoticone(),
    };
    for (formes::Automate const *a : langages)
        a->NombreEtatsDeterministes();
}

TEST(EntreesAbimeesFormes, ScanningWithoutMatchAllocatesNothing)
{
    std::u16string const texte =
        u"Le chat dort sur le canap\u00E9 depuis 9 jours ; il n'a rien vu, rien entendu: 12345 fois (ou plus). "
    // Digits, separators and letters that begin dates, times and numbers but end none.
    u"Les 3 pommes, 12 34 5, 1-2-3, 4/5/6, 7 : 8, 9.10 x, 0800 12, +33 1, (212) 55, 555-HEL, 1 m 2, 12.5.2020.";
    DetecteurEssai d(texte);
    DetecteurFormesSpeciales::TableScanneur table;
    ConstruisLangages();
    gAllocations = 0;
    gCompte = true;
    for (std::size_t p = 0; p <= texte.size(); ++p)
        for (Scanneur s : kScanneurs) {
            std::size_t index = 0;
            (d.*s)(d.A(p), p, index, table, false);
        }
    gCompte = false;
    EXPECT_TRUE(d.appels.empty());
    EXPECT_EQ(gAllocations.load(), 0);

    // The counter does count.
    gCompte = true;
    void *volatile p = std::malloc(16);
    gCompte = false;
    std::free(p);
    EXPECT_EQ(gAllocations.load(), 1);
}

// The same at the head of a text that looks like a list marker and is refused by
// its checks ("x-ray": a compound word), with forms at the head accepted.
TEST(EntreesAbimeesFormes, RefusedListMarkerAllocatesNothing)
{
    std::u16string const texte = u"x-ray : le chat n'a pas 12 ans, ni 3 ; il dort.";
    DetecteurEssai d(texte, true);
    DetecteurFormesSpeciales::TableScanneur table;
    ConstruisLangages();
    gAllocations = 0;
    gCompte = true;
    for (std::size_t p = 0; p <= texte.size(); ++p)
        for (Scanneur s : kScanneurs) {
            std::size_t index = 0;
            (d.*s)(d.A(p), p, index, table, false);
        }
    gCompte = false;
    EXPECT_TRUE(d.appels.empty());
    EXPECT_EQ(gAllocations.load(), 0);
}

} // namespace
