#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/common/tests/formes/FormesTrouvees.h"
#include "modules/common/tests/formes/SondeScanneurs.h"

namespace {

using nbk::ChaineN;

using formestrouvees::Detecte;
using formestrouvees::Trouvee;

TEST(DetecteurFormesSpecialesStandard, FormsOfSentencesInOrder)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::vector<Trouvee> formes;
    };
    Cas const cas[] = {
        {"french", u"\u00C9crivez \u00E0 marie.dupont@exemple.fr ou voyez https://exemple.fr/aide.",
         {{u"marie.dupont@exemple.fr", kCategFSCourriel}, {u"https://exemple.fr/aide", kCategFSURL}}},
        {"english", u"Send it to 221B Baker St, London NW1 6XE, or see www.example.com today.",
         {{u"NW1 6XE", kCategFSCodePostal}, {u"www.example.com", kCategFSURL}}},
        {"canada_and_path", u"Bureau K1A 0B1 ; fichier C:\\docs\\note.txt ouvert",
         {{u"K1A 0B1", kCategFSCodePostal}, {u"C:\\docs\\note.txt", kCategFSChemin}}},
        {"zip", u"Springfield, IL 62704-1234.", {{u"62704-1234", kCategFSCodePostal}}},
        {"system_path", u"Les journaux sont dans /var/log/syslog et/ou ~/journal.",
         {{u"/var/log/syslog", kCategFSChemin}, {u"~/journal", kCategFSChemin}}},
        {"mailto", u"(mailto:jean@site.fr)", {{u"mailto:jean@site.fr", kCategFSURL}}},
        {"nothing", u"Rien de sp\u00E9cial ici, vraiment.", {}},
        {"empty", u"", {}},
        {"two_addresses", u"a@b.cd,e@f.gh", {{u"a@b.cd", kCategFSCourriel}, {u"e@f.gh", kCategFSCourriel}}},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(Detecte(c.texte), c.formes) << c.nom;
}

// Inside a form taken, no boundary is tried again: the host of an e-mail address
// is not a URL of its own, nor is the tail of a URL.
TEST(DetecteurFormesSpecialesStandard, BoundariesInsideAFormAreSkipped)
{
    EXPECT_EQ(Detecte(u"nom@exemple.com"), (std::vector<Trouvee>{{u"nom@exemple.com", kCategFSCourriel}}));
    // Without the skip, "a@b.cd" inside the URL would be an address of its own.
    EXPECT_EQ(Detecte(u"http://site.test/a@b.cd"), (std::vector<Trouvee>{{u"http://site.test/a@b.cd", kCategFSURL}}));
    EXPECT_EQ(Detecte(u"voir http://x/ mot ok"), (std::vector<Trouvee>{{u"http://x/", kCategFSURL}}));
}

// Text that keeps an address open to its end: each boundary reads at most the
// look-ahead, and the walk ends (a quadratic walk would still end, so this checks
// the results; the benchmark measures the time).
TEST(DetecteurFormesSpecialesStandard, LongOpenTextGivesNoForm)
{
    std::u16string texte;
    // Just past the look-ahead, so that the first boundaries give up.
    while (texte.size() <= DetecteurFormesSpeciales::kLectureMaxAdresse + 8)
        texte += u"a.";
    EXPECT_TRUE(Detecte(texte).empty());
}

} // namespace

// The position tests Detecte makes before the address and path scanners never
// refuse a place where the scanner itself proposes a form.
TEST(DetecteurFormesSpecialesStandard, PositionTestsKeepEveryProposal)
{
    std::u16string const textes[] = {
        u"\u00C9crivez \u00E0 marie.dupont@exemple.fr ou \u00E0 a@b.cd, e@f.gh.",
        u"x@y.zz@w.com @moi a.b@c.d-e.fr fin@",
        u"Fichier C:\\docs\\note.txt, D:\\ et c:\\a b\\c ; /usr/share/doc, ~/notes.txt",
        u"Rien : ni @ ni chemin ici, 12:30 et a:b.",
        u"@",
        u"",
    };
    std::size_t proposees[2] = {0, 0};
    for (std::u16string const &texte : textes) {
        std::size_t const arobase = std::u16string_view(texte).rfind(u'@');
        for (bool const courriel : {true, false}) {
            sondescanneurs::Sonde sonde{ChaineN(texte)};
            using sondescanneurs::Scanneur;
            for (std::size_t const p : sonde.Propositions(courriel ? Scanneur::kCourriel : Scanneur::kChemin)) {
                ++proposees[courriel ? 0 : 1];
                char16_t const *t = sonde.Texte().PreteUniCString() + p;
                EXPECT_TRUE(courriel ? DetecteurFormesSpecialesStandard::CourrielPossibleA(p, arobase)
                                     : DetecteurFormesSpecialesStandard::CheminPossibleA(t, p, texte.size()))
                    << ChaineN(texte).PreteUTF8().get() << " at " << p;
            }
        }
    }
    // Addresses and paths are found, so that the tests are put to the proof.
    EXPECT_GE(proposees[0], 5u);
    EXPECT_GE(proposees[1], 4u);
}
