// The history article read from writer-made etymology and historical
// dictionaries (the writers' sample sources), and from the same files cut short
// or damaged: an article or an empty one with its reason, never a crash.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/articles/XMLGenerateurHistoriqueImpl.h"
#include "libparlance/readers/DicoDiacro.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "tools/etymologie/EcrivainDiacro.h"
#include "tools/historique/EcrivainHistorique.h"

namespace {

using H = XMLGenerateurHistoriqueImpl;
using Octets = std::vector<unsigned char>;

// Reads in binary mode so the writers get the source bytes unchanged. A path that cannot be opened
// gives an empty string, with no error raised here.
std::string Lis(char const *chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The number is the one thing that varies: the same text fills the four form slots, so a test
// chooses its word by number.
XMLGenerateurOuvrageImpl::MotHomographePourLien Vedette(int32_t no)
{
    UniChaine const g(u"mot");
    return XMLGenerateurOuvrageImpl::MotHomographePourLien(eLangue::Francais, nbk::ChaineN(u"fr"), no, 1, g, g, g, g,
                                                           UniChaine(), UniChaine(), UniChaine(u"n."),
                                                           UniChaine(u"nom"), false, 0, {}, false, UniChaine(),
                                                           UniChaine(), false);
}

class HistoriqueDictionnaires : public ::testing::Test {
protected:
    // Opening for writing truncates, so repeated calls can reuse a file name without leftovers
    // from a longer earlier version. The QFile closes on return, which flushes the bytes before a
    // reader opens the path.
    UniChemin Ecris(char const *nom, Octets const &octets)
    {
        QString const chemin = dossier.filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<char const *>(octets.data()), qint64(octets.size()));
        return UniChemin(UniChaine(chemin));
    }

    // The article of the word from these bytes, or nothing when a reader refuses
    // the file at opening (its header is damaged: the readers' own tests).
    std::unique_ptr<H> Article(Octets const &diacroOctets, Octets const &historiqueOctets, int32_t noMot)
    {
        // Declared outside the try block because the creation call below needs them. Both readers
        // are destroyed on return, before a test asks the article for XML, so whatever the article
        // uses later must be taken from them during its creation.
        std::unique_ptr<diacro::DicoDiacro> d;
        std::unique_ptr<DicoHistorique> h;
        try {
            d = std::make_unique<diacro::DicoDiacro>(Ecris("d.psi", diacroOctets), diacro::eLangueDiacroFrancais);
            h = std::make_unique<DicoHistorique>(Ecris("h.psi", historiqueOctets), false);
        } catch (nbk::exceptions::Exception const &) {
            return nullptr;
        }
        // Kept outside the try block: an exception thrown while the word is read leaves this
        // method, and the damage test reports it as a failure.
        return H::CreeDepuisDictionnaires(contexte, Vedette(noMot), {}, d.get(), h.get(), false);
    }

    QTemporaryDir dossier;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // GoogleTest builds a new fixture object per test, so both dictionaries are written again for
    // each one. They are const, so the damage test alters copies.
    Octets const diacro = diacro::EcrisDicoDiacro(Lis(QUORVEL_SOURCE_DIACRO));
    Octets const historique = historique::EcrisDicoHistorique(Lis(QUORVEL_SOURCE_HISTORIQUE), {});
};

TEST_F(HistoriqueDictionnaires, ArticlesOfWriterMadeFiles)
{
    // Word 20 has an etymological group; word 1 a history over several centuries.
    for (int32_t no : {20, 1, 10, 999}) {
        SCOPED_TRACE(no);
        auto g = Article(diacro, historique, no);
        ASSERT_TRUE(g);
        EXPECT_TRUE(g->DonneRaisonVide().EstVide());
        UniChaine const x = g->DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueComplet);
        EXPECT_TRUE(fixture::AttendsBienForme(x)) << fixture::EnUTF8Rendu(x);
        fixture::DocumentRendu const doc(fixture::RendsHTML(XMLGenerateurGenerique::tcHistoriqueComplet,
                                                            g->DonneXMLComplet(XMLGenerateurGenerique::tcHistoriqueComplet,
                                                                               OptionsXSL())));
        EXPECT_TRUE(doc.EstBienForme());
    }
    auto const mot1 = Article(diacro, historique, 1);
    EXPECT_GT(mot1->DonneNbHistorique(), 0);
    EXPECT_NE(fixture::EnUTF8Rendu(mot1->DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueComplet)).find("<siecle no=\"xiii\">"),
              std::string::npos);
}

TEST_F(HistoriqueDictionnaires, CutAndDamagedFiles)
{
    int vides = 0;
    for (std::size_t i = 0; i < 64; ++i) {
        for (bool etymologie : {true, false}) {
            Octets d = diacro;
            Octets h = historique;
            Octets &o = etymologie ? d : h;
            // The factor runs from 1/66 to 64/66, so the position stays inside the file. With 660
            // bytes, i = 0 cuts the file to 10 bytes, i = 1 flips bits of byte 20 and i = 63 those
            // of byte 640. The XOR mask is not zero, so the byte does change.
            std::size_t const position = o.size() * (i + 1) / 66;
            if (i % 2 == 0)
                o.resize(position);
            else
                o[position] ^= 0xA5;
            for (int32_t no : {20, 1}) {
                std::unique_ptr<H> g;
                // A throw leaves g null, so the failure is recorded and the loop goes on, just as
                // it does for a refused file.
                EXPECT_NO_THROW(g = Article(d, h, no)) << i;
                if (!g)
                    continue;
                // Counts the empty articles without skipping them: they too must give well-formed
                // XML.
                vides += !g->DonneRaisonVide().EstVide();
                UniChaine const x = g->DonneXMLPartiel(XMLGenerateurGenerique::tcHistoriqueComplet);
                EXPECT_TRUE(fixture::AttendsBienForme(x)) << i;
            }
        }
    }
    // Some damage is met only while the word is read: those articles are empty.
    EXPECT_GT(vides, 0);
}

}  // namespace
