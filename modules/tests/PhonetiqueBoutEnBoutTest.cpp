// The phonetic search of the real modules on their staged data (espeak-ng's
// transcriptions of the lexicons): a transcription finds the words pronounced
// so, homophones included, in French (house notation) and English (IPA, with
// or without stress and syllable marks), also from several threads at once.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/persodicts/InfoFormeDico.h"
#include "libparlance/phonetics/RecherchePhonetique.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace boutenbout {
namespace {

class PhonetiqueBoutEnBout : public BoutEnBout {
protected:
    void SetUp() override
    {
        BoutEnBout::SetUp();
        interface.reset(InterfaceRovavoImpl::CreeInstance(*Moteur::contexte));
        ASSERT_NE(interface, nullptr);
    }

    // The spellings of the forms found for the transcription.
    static std::set<std::u16string> Formes(InterfaceRovavoImpl &interface, eLangue langue,
                                           std::u16string_view transcription)
    {
        std::set<std::u16string> formes;
        RecherchePhonetique *recherche = interface.DonneRecherchePhonetique(static_cast<int32_t>(langue));
        EXPECT_NE(recherche, nullptr);
        if (recherche == nullptr)
            return formes;
        ChercheurPhonetique *chercheur = recherche->PreteChercheur();
        EXPECT_NE(chercheur, nullptr);
        if (chercheur == nullptr)
            return formes;
        nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>> trouvees;
        chercheur->ChercheFormes(nbk::ChaineN(transcription), trouvees, ChercheurPhonetique::Options());
        recherche->RendsChercheur(chercheur);
        for (auto const &f : trouvees) {
            EXPECT_EQ(f->Langue(), langue);
            formes.insert(std::u16string(f->Forme().Prete()));
        }
        return formes;
    }

    std::unique_ptr<InterfaceRovavoImpl> interface;
};

struct Cas {
    char const *nom;
    eLangue langue;
    std::u16string_view transcription;
    std::vector<std::u16string> attendues;
};

Cas const kCas[] = {
    {"vert", eLangue::Francais, u"vèr", {u"vert", u"verre", u"vers", u"ver"}},
    {"maison", eLangue::Francais, u"mèzô", {u"maison"}},
    {"saison", eLangue::Francais, u"sè_zô", {u"saison"}},
    {"site", eLangue::Anglais, u"ˈsaɪt", {u"site", u"sight", u"cite"}},
    {"site without stress", eLangue::Anglais, u"saɪt", {u"site", u"sight", u"cite"}},
    {"their", eLangue::Anglais, u"ðɛɹ", {u"their", u"there"}},
    {"tomato UK", eLangue::Anglais, u"təˈmɑː_təʊ", {u"tomato"}},
    {"tomato US", eLangue::Anglais, u"təˈmeɪ_ɾoʊ", {u"tomato"}},
};

TEST_F(PhonetiqueBoutEnBout, TranscriptionsFindTheirWords)
{
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::set<std::u16string> const trouvees = Formes(*interface, c.langue, c.transcription);
        for (std::u16string const &a : c.attendues)
            EXPECT_EQ(trouvees.count(a), 1u) << std::string(a.begin(), a.end());
    }
    // No word sounds so; the other language's notation finds nothing either.
    EXPECT_TRUE(Formes(*interface, eLangue::Francais, u"zzzqkx").empty());
    EXPECT_TRUE(Formes(*interface, eLangue::Francais, u"").empty());
    EXPECT_TRUE(Formes(*interface, eLangue::Francais, std::u16string(3000, u'a')).empty());
    // A number of no language has no search.
    EXPECT_EQ(interface->DonneRecherchePhonetique(7), nullptr);
}

TEST_F(PhonetiqueBoutEnBout, EightThreadsSearchAtOnce)
{
    std::set<std::u16string> const vert = Formes(*interface, eLangue::Francais, u"vèr");
    std::set<std::u16string> const site = Formes(*interface, eLangue::Anglais, u"saɪt");
    std::vector<int> justes(8, 0);
    std::vector<std::thread> fils;
    for (int i = 0; i < 8; ++i) {
        fils.emplace_back([&, i] {
            for (int k = 0; k < 20; ++k) {
                bool const fr = (i + k) % 2 == 0;
                std::set<std::u16string> const r =
                    Formes(*interface, fr ? eLangue::Francais : eLangue::Anglais, fr ? u"vèr" : u"saɪt");
                justes[static_cast<size_t>(i)] += r == (fr ? vert : site) ? 1 : 0;
            }
        });
    }
    for (std::thread &f : fils)
        f.join();
    for (int j : justes)
        EXPECT_EQ(j, 20);
}

} // namespace
} // namespace boutenbout
