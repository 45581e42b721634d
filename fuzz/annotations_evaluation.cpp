// Any bytes as the evaluation's annotated file: Moteur::Compare on an engine with
// a small WordPiece tokenizer and an in-memory model that marks "chat". A text
// that is not a JSON array raises std::runtime_error; anything else is read
// (missing members as empty or 0) and gives totals that add up.

#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "fuzz/GraineFuzz.h"
#include "fuzz/JetoniseursFuzz.h"
#include "libparlance/models/Interpreteurs.h"
#include "libparlance/models/JetoniseurWP.h"
#include "libparlance/models/Moteur.h"
#include "libparlance/tests/fixture/FausseSessionModele.h"

namespace {

using namespace AnalyseNeuronale;

class MoteurFuzz : public Moteur {
public:
    using Moteur::Compare;
    using Moteur::Moteur;

    int ClasseSansCorrection() const override { return 0; }
    nbk::ChaineN NomClasseCorrection(int) const override { return nbk::ChaineN(u"faute"); }
    bool AnnotationsAvecTypeUnique() const override { return unique; }
    bool ClasseCorrectionAPrefixeI(int classe) const override { return classe == 1; }

    bool unique = true;
};

struct Banc {
    std::shared_ptr<fixture::JournalSession> journal = std::make_shared<fixture::JournalSession>();
    std::unique_ptr<MoteurFuzz> moteur;
};

Banc &LeBanc()
{
    static Banc banc = [] {
        Banc b;
        auto jetoniseur = std::make_shared<JetoniseurWordpiece>(
            fuzz::FichierJetoniseur(1, fuzz::FaisVocabulaireWordpiece()), true, nbk::ChaineN(u"[UNK]"),
            nbk::ChaineN(u"[CLS]"), nbk::ChaineN(u"[SEP]"), 100);
        fixture::ModeleFactice m;
        m.entrees = {{"ids", {2, 8}}, {"mask", {2, 8}}};
        m.sorties.push_back({"logits", {2, 8, 2}});
        // Identifier 5 ("chat") is class 1, every other token class 0.
        m.notations["logits"] = [](fixture::ExecutionEnregistree const &e, TenseurSortie const &s) {
            for (std::size_t p = 0; p < e.identifiants.size(); ++p)
                s.donnees[p * 2 + (e.identifiants[p] == 5 ? 1 : 0)] = 5.0f;
        };
        auto interpreteur = std::make_shared<InterpreteurONNX>(fixture::FausseSessionModele::Ouvreur(m, b.journal),
                                                               UniChemin(std::u16string_view(u"m.onnx")), 1);
        b.moteur = std::make_unique<MoteurFuzz>(jetoniseur, interpreteur);
        return b;
    }();
    return banc;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // The first byte chooses the form: even, one type per annotation; odd, the
    // "types" lists too.
    std::string const fichier =
        R"([{"texte": "le chat", "annotations": [{"debut": 3, "fin": 7, "chaine": "chat",)"
        R"( "type": "MotsManquantsGeneralDevant::faute", "types": ["a"]}]}, {"texte": "chats, le chat"}])";
    return {"0" + fichier, "1" + fichier,
            R"(0[1, null, {"texte": 5, "annotations": "x"}, {"annotations": [{"debut": -4, "fin": 99}]}])", "0[]",
            "1{}"};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    Banc &banc = LeBanc();
    std::string const octets(reinterpret_cast<char const *>(donnees), taille);
    // The first byte chooses the annotations' form; the rest is the file.
    banc.moteur->unique = taille == 0 || (donnees[0] & 1) == 0;
    UniChemin const chemin(fuzz::FichierJetoniseur(2, taille > 0 ? std::string_view(octets).substr(1) : ""));
    std::ostringstream rapport;
    try {
        TotauxEvaluation const t = banc.moteur->Compare(chemin, ArgMaxJeton, rapport);
        if (t.differences > t.phrases || (t.phrases > 0 && t.lots == 0))
            std::abort();
    } catch (std::runtime_error const &) {
        // Not a JSON array: refused.
    }
    // The model's journal would grow from input to input.
    banc.journal->executions.clear();
    banc.journal->appels.clear();
    return 0;
}
