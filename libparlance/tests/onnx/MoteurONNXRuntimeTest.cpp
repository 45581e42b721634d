// The correction engine end to end on the real runtime: a WordPiece tokenizer on
// a vocabulary of real words, a model of our own writer whose table gives the
// correction class to a few confusable words, and sentences of the installed
// manuals, long ones cut, run in batches of the model's size.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libparlance/models/ConstantesNeuronales.h"
#include "libparlance/models/Interpreteurs.h"
#include "libparlance/models/JetoniseurWP.h"
#include "libparlance/models/Moteur.h"
#include "libparlance/tests/fixture/DonneesJetoniseurs.h"
#include "libparlance/tests/fixture/EcrivainModeleONNX.h"

namespace {

using namespace AnalyseNeuronale;
namespace dj = donneesjetoniseurs;
namespace onnx = fixture::onnx;

// Runs the whole correction chain on real sentences and compares the intervals it returns with
// those worked out directly from the tokenizer. The test finds the identifiers of a few confusable
// words, then builds a model whose table gives class 1 to those identifiers and class 0 to the
// rest. Expected intervals come from tokenizing each whole sentence, while the engine has to cut
// long ones to fit 16 positions. The two lists must be equal, so a cut may not lose, repeat or
// shift a correction. MoteurEssai supplies the class conventions the engine asks for.
class MoteurEssai : public Moteur {
public:
    using Moteur::Corrige;
    using Moteur::Moteur;

    int ClasseSansCorrection() const override { return 0; }
    nbk::ChaineN NomClasseCorrection(int) const override { return nbk::ChaineN(u"confusion"); }
    bool AnnotationsAvecTypeUnique() const override { return true; }
};

std::u16string Texte(nbk::ChaineN const &c)
{
    // A standard string lets the test cut out words by UTF-16 position and compare them.
    return std::u16string(c.Prete());
}

TEST(MoteurRuntimeReel, CorrectsTheConfusableWordsOfManualSentences)
{
    if (!InterfaceONNXEstInitialise())
        GTEST_SKIP() << "ONNX Runtime is not available (scripts/setup.sh takes it; QUORVEL_ONNXRUNTIME names it)";
    std::string const texte = dj::TexteManuel("fr", 150000) + dj::TexteManuel("en", 150000);
    std::vector<std::string> const phrases = dj::PhrasesManuels(120, 150000);
    // The sentences come from manuals installed on the machine. Without them there is nothing to
    // test, so the test is skipped and doesn't fail.
    if (texte.empty() || phrases.size() < 40)
        GTEST_SKIP() << "the Debian reference manuals are not installed";
    auto const jetoniseur = std::make_shared<JetoniseurWordpiece>(
        dj::Chemin(dj::EcrisVocabulaireWordpiece(texte, 3000, "moteur-runtime.bin")), false, nbk::ChaineN(u"[UNK]"),
        nbk::ChaineN(u"[CLS]"), nbk::ChaineN(u"[SEP]"), 100);

    // The identifiers of the confusable words, each a token of its own.
    std::vector<std::u16string> const mots = {u"est", u"et", u"ces", u"its", u"their", u"there"};
    Jetoniseur::Textes seuls;
    for (std::u16string const &m : mots)
        seuls.Ajoute(nbk::ChaineN(m));
    Jetoniseur::ListeJetons jetonsMots;
    jetoniseur->Jetonise(jetonsMots, seuls, false);
    std::set<int> confusables;
    // A word split into several tokens, or unknown to the vocabulary, is left out: its pieces or
    // the unknown token could also stand for other words, and the table would then flag those too.
    for (std::size_t i = 0; i < mots.size(); ++i)
        if (jetonsMots[i].Taille() == 1 && jetonsMots[i][0].Id() != jetoniseur->IdJetonInconnu())
            confusables.insert(jetonsMots[i][0].Id());
    ASSERT_GE(confusables.size(), 3U);

    Moteur::Phrases entree;
    Jetoniseur::Textes textes;
    // Both lists are filled in the same order, so an index in the expected results names the same
    // sentence in the engine's.
    for (std::string const &p : phrases) {
        entree.Ajoute(dj::N(p));
        textes.Ajoute(dj::N(p));
    }
    // What the engine must find: every token of those words, where the tokenizer
    // puts it in the whole sentence.
    Jetoniseur::ListeJetons attendus;
    jetoniseur->Jetonise(attendus, textes, true);
    // Starts from the special tokens, which the engine may send even if no sentence contains them.
    // The table needs a row for each identifier sent, as the lookup fails past its end.
    int idMax = std::max({jetoniseur->IdJetonPAD(), jetoniseur->IdJetonCLS(), jetoniseur->IdJetonSEP(),
                          jetoniseur->IdJetonVirgule(), jetoniseur->JetonPointsDeSuspension().Id(),
                          jetoniseur->IdJetonInconnu()});
    std::size_t longueurMax = 0;
    std::vector<std::pair<int, std::vector<std::pair<int, int>>>> attendu;
    for (std::size_t s = 0; s < attendus.Taille(); ++s) {
        longueurMax = std::max<std::size_t>(longueurMax, attendus[s].Taille());
        std::vector<std::pair<int, int>> intervalles;
        for (std::size_t t = 0; t < attendus[s].Taille(); ++t) {
            Jeton const &j = attendus[s][t];
            idMax = std::max(idMax, j.Id());
            if (confusables.count(j.Id()) != 0)
                intervalles.emplace_back(j.Debut(), j.Fin());
        }
        // Sentences without a confusable word are left out, as the engine's result is expected to
        // omit them.
        if (!intervalles.empty())
            attendu.emplace_back(static_cast<int>(s), intervalles);
    }
    ASSERT_GE(attendu.size(), 10U);
    constexpr int64_t kSequence = 16;
    // Makes sure the cutting is really exercised: with short sentences only, the test would pass
    // without it.
    ASSERT_GT(longueurMax, static_cast<std::size_t>(kSequence)) << "no sentence long enough to be cut";

    onnx::ModeleJetons d;
    d.batch = 4;
    d.sequence = kSequence;
    // One row per identifier up to idMax, hence the + 1. Class 0 wins by 3 to -3, and it is the
    // class MoteurEssai declares as no correction.
    d.table.assign(static_cast<std::size_t>(idMax) + 1, {3.0f, -3.0f});
    for (int id : confusables)
        d.table[static_cast<std::size_t>(id)] = {-3.0f, 3.0f};
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    std::string const chemin = dossier.filePath(QStringLiteral("confusions.onnx")).toStdString();
    ASSERT_TRUE(onnx::Ecris(onnx::FaisModeleJetons(d), chemin));
    auto interpreteur = std::make_shared<InterpreteurONNX>(OuvreSessionONNXRuntime,
                                                           UniChemin(QString::fromStdString(chemin)), 1);
    MoteurEssai moteur(jetoniseur, interpreteur);

    unsigned int nb = 0;
    Moteur::Resultat const r = moteur.Corrige(entree, ArgMaxJeton, false, &nb);
    // The count covers all the sentences given, not just the corrected ones.
    EXPECT_EQ(nb, phrases.size());
    std::vector<std::pair<int, std::vector<std::pair<int, int>>>> obtenu;
    for (auto const &e : r) {
        obtenu.push_back({e.first, {}});
        for (Jeton const &j : e.second) {
            obtenu.back().second.emplace_back(j.Debut(), j.Fin());
            // Each interval holds one of the words in its sentence.
            std::u16string const phrase = Texte(entree[static_cast<std::size_t>(e.first)]);
            // Positions count from the start of the whole sentence, even for a token in a later
            // piece of a cut one. In "le chat est", the interval 8 to 11 gives "est".
            std::u16string const mot =
                phrase.substr(static_cast<std::size_t>(j.Debut()), static_cast<std::size_t>(j.Fin() - j.Debut()));
            EXPECT_NE(std::find(mots.begin(), mots.end(), mot), mots.end()) << e.first << " " << j.Debut();
            EXPECT_EQ(j.ClasseCorrection(), 1);
        }
    }
    // Compares sentence numbers, intervals and their order at once, so an extra correction fails
    // the test as much as a missing one.
    EXPECT_EQ(obtenu, attendu);
}

} // namespace
