// The exact search with no option takes a direct walk down the transitions;
// these tests hold it to the general walk, reached through a callback that
// only forwards to the default one, on sound and on damaged automata.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AutomateOctets.h"
#include "DeuxMarches.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"

using nbk::AutomateAcycliqueMin;
using nbk::ChaineN;
using namespace testautomate;

namespace {

// The exact search is the search with no option.
Issue Cherche(AutomateAcycliqueMin const &a, std::u16string const &mot, nbk::RecuperationForme recuperation)
{
    return testautomate::Cherche(a, mot, 0, recuperation);
}

std::vector<std::u16string> const kMots = {u"a",   u"ab",    u"abc",   u"abc!",     u"abc-", u"oui",
                                           u"oui!", u"porte", u"porte-", u"porte-clé", u"zèbre", u"été"};

std::vector<std::u16string> Requetes()
{
    std::vector<std::u16string> r = kMots;
    for (std::u16string m : {u"", u"b", u"abcd", u"ab!", u"ab-", u"abc!!", u"a!", u"oui!", u"oui-", u"porte–",
                             u"Abc", u"ete", u"zebre", u"porte-cle", u"x", u"abc\u2011"})
        r.push_back(m);
    // A NUL of the word is dropped for free by the default callback.
    r.push_back(std::u16string(u"ab\0c", 4));
    r.push_back(std::u16string(u"\0", 1));
    r.push_back(std::u16string(400, u'a'));
    r.push_back(std::u16string(401, u'a'));
    return r;
}

void CompareLesDeuxMarches(AutomateAcycliqueMin &a, std::vector<std::u16string> const &requetes)
{
    for (bool exclamation : {false, true}) {
        for (bool tiret : {false, true}) {
            a.MetsRecupereExclamation(exclamation);
            a.MetsRecupereTiretPourPrefixes(tiret);
            for (std::u16string const &mot : requetes) {
                SCOPED_TRACE(testing::Message() << "mot de " << mot.size() << " unités, premier "
                                                << (mot.empty() ? 0 : int(mot[0])) << ", ! " << exclamation
                                                << ", - " << tiret);
                Issue const directe = Cherche(a, mot, nullptr);
                Issue const parDefaut = Cherche(a, mot, nbk::RecuperationFormeTelQuelAccepte);
                Issue const generale = Cherche(a, mot, TelQuelParLaMarcheGenerale);
                EXPECT_EQ(directe, generale);
                EXPECT_EQ(parDefaut, generale);
            }
        }
    }
}

} // namespace

TEST(AutomateRechercheExacte, MemesFormesQueLaMarcheGenerale)
{
    for (int largeur : {3, 4}) {
        for (bool parents : {false, true}) {
            SCOPED_TRACE(testing::Message() << "largeur " << largeur << ", parents " << parents);
            Octets o = Construis(Trie(kMots), largeur, parents);
            nbk::TamponMemoire flux = Flux(o);
            AutomateAcycliqueMin a(&flux, 0);
            CompareLesDeuxMarches(a, Requetes());
        }
    }
}

TEST(AutomateRechercheExacte, ExclamationEtTiretDonnentDeuxFormesTriees)
{
    Octets o = Construis(Trie(kMots), 4, false);
    nbk::TamponMemoire flux = Flux(o);
    AutomateAcycliqueMin a(&flux, 0);
    a.MetsRecupereExclamation(true);
    a.MetsRecupereTiretPourPrefixes(true);
    for (std::u16string mot : {u"abc!", u"abc-", u"porte-"}) {
        Issue const r = Cherche(a, mot, nullptr);
        ASSERT_EQ(r.formes.size(), 2u);
        std::u16string const court = mot.substr(0, mot.size() - 1);
        // The stem is matched short of the final sign; both are whole matches of a stored word.
        EXPECT_TRUE((std::get<0>(r.formes[0]) == court && std::get<0>(r.formes[1]) == mot) ||
                    (std::get<0>(r.formes[1]) == court && std::get<0>(r.formes[0]) == mot));
        ASSERT_TRUE(r.premiere.has_value());
        EXPECT_EQ(std::get<0>(*r.premiere), court);
        EXPECT_EQ(std::get<4>(*r.premiere), int(court.size()));
    }
}

TEST(AutomateRechercheExacte, DonneesAbimeesCommeLaMarcheGenerale)
{
    // Every byte of the node data set to values that make addresses, counts
    // and characters wrong: the direct walk answers, or refuses, exactly as
    // the general walk does.
    std::vector<std::u16string> const requetes = {u"", u"l", u"la", u"las", u"le", u"les", u"lu", u"lus", u"x",
                                                  u"las!", u"le-"};
    for (bool parents : {false, true}) {
        Octets base = parents ? Construis(Trie({u"la", u"las", u"le", u"les", u"lu"}), 3, true) : MotsEnL();
        for (std::size_t i = 4; i < base.size(); ++i) {
            for (unsigned char v : {0x00, 0x01, 0x02, 0x07, 0x30, 0x80, 0xFF, int('a'), int('e'), int('s')}) {
                SCOPED_TRACE(testing::Message() << "parents " << parents << ", octet " << i << " = " << int(v));
                Octets o = base;
                o[i] = v;
                nbk::TamponMemoire flux = Flux(o);
                std::optional<AutomateAcycliqueMin> a;
                try {
                    a.emplace(&flux, 0);
                } catch (nbk::exceptions::TableNonValide const &) {
                    continue;
                }
                CompareLesDeuxMarches(*a, requetes);
            }
        }
    }
}

TEST(AutomateRechercheExacte, NoeudsLargesCommeLaMarcheGenerale)
{
    // Nodes of one to about fifty transitions, so that the character sought
    // lies at every place of the records compared several at once, and after
    // them: every stored word, its prefixes, and each with one unit changed.
    std::u16string const alphabet = u"abcdefghijklmnopqrstuvwxyz\u00E9\u00E8'-ABCDEFGHIJKLMNOPQRST";
    std::vector<std::u16string> mots;
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        mots.push_back(std::u16string(1, alphabet[i]));
        for (std::size_t j = 0; j <= i; j += 3)
            mots.push_back(std::u16string{alphabet[i], alphabet[j], alphabet[(i + j) % alphabet.size()]});
    }
    std::sort(mots.begin(), mots.end());
    mots.erase(std::unique(mots.begin(), mots.end()), mots.end());
    std::vector<std::u16string> requetes = mots;
    for (std::u16string const &m : mots) {
        requetes.push_back(m.substr(0, 2));
        for (std::size_t k = 0; k < m.size(); ++k) {
            std::u16string autre = m;
            autre[k] = autre[k] == u'z' ? u'y' : char16_t(autre[k] + 1);
            requetes.push_back(autre);
        }
        requetes.push_back(m + u"s");
    }
    for (int largeur : {3, 4}) {
        SCOPED_TRACE(testing::Message() << "largeur " << largeur);
        Octets o = Construis(Trie(mots), largeur, false);
        nbk::TamponMemoire flux = Flux(o);
        AutomateAcycliqueMin a(&flux, 0);
        CompareLesDeuxMarches(a, requetes);
    }
}
