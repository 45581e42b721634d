/*
 * Turns an architecture value into one of three tokenizer constructors and hands the result back
 * through the common base type. No state is kept between calls.
 */
#include "libparlance/models/UsineJetoniseur.h"

#include "libparlance/models/JetoniseurBPE.h"
#include "libparlance/models/JetoniseurUnigramme.h"
#include "libparlance/models/JetoniseurWP.h"

namespace AnalyseNeuronale {

std::shared_ptr<Jetoniseur> UsineJetoniseur::CreeJetoniseurPartage(ArchitectureModele architecture,
                                                                   UniChemin const &premier, bool minuscules,
                                                                   UniChemin const &deuxieme,
                                                                   UniChemin const &troisieme)
{
    switch (architecture) {
    case ArchitectureModele::Camembert:
    case ArchitectureModele::DebertaV2:
        // The lower-casing flag and the other two paths are ignored here: a SentencePiece
        // tokenizer is built from its model file alone.
        return std::make_shared<JetoniseurSentencePiece>(premier);
    case ArchitectureModele::Distilbert:
    case ArchitectureModele::Electra:
        return std::make_shared<JetoniseurWordpiece>(premier, minuscules, nbk::ChaineN(u"[UNK]"),
                                                     nbk::ChaineN(u"[CLS]"), nbk::ChaineN(u"[SEP]"), 100);
    case ArchitectureModele::Roberta:
        return std::make_shared<JetoniseurBPE>(premier, minuscules, deuxieme, troisieme, nbk::ChaineN(u"<unk>"),
                                               nbk::ChaineN(u"<s>"), nbk::ChaineN(), 100);
    // This case leaves the switch to share the null result with values that match no case, so a
    // caller must test the pointer before using it.
    case ArchitectureModele::Bert:
        break;
    }
    return nullptr;
}

} // namespace AnalyseNeuronale
