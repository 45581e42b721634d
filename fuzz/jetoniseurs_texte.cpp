// Any text through the three tokenizers on small fixed data: the input's bytes,
// two by two, are the UTF-16 units of the text (lone surrogates, U+0000 and
// every blank included). Every token must lie inside the text and the tokens
// must come by ascending start, with and without the sequence tokens.

#include <memory>
#include <stdexcept>
#include <string>

#include "fuzz/GraineFuzz.h"
#include "fuzz/JetoniseursFuzz.h"
#include "libparlance/models/JetoniseurBPE.h"
#include "libparlance/models/JetoniseurUnigramme.h"
#include "libparlance/models/JetoniseurWP.h"
#include "libparlance/tests/fixture/DonneesJetoniseurs.h"

namespace {

// Builds the three tokenizers on the first input, then turns each input into UTF-16 text and hands
// that same text to one tokenizer after the other. They live in one function-local static shared
// by later inputs, so only the text changes between runs. The seeds go the opposite way, from
// UTF-16 literals to bytes.
struct TroisJetoniseurs {
    std::unique_ptr<AnalyseNeuronale::JetoniseurBPE> bpe;
    std::unique_ptr<AnalyseNeuronale::JetoniseurWordpiece> wordpiece;
    std::unique_ptr<AnalyseNeuronale::JetoniseurSentencePiece> sentencepiece;
};

TroisJetoniseurs const &Jetoniseurs()
{
    // A throw inside the lambda leaves the static unbuilt, and the target does not catch it, so
    // the run stops there.
    static TroisJetoniseurs const trois = [] {
        TroisJetoniseurs t;
        fuzz::DonneesBPEFuzz const d = fuzz::FaisDonneesBPE();
        t.bpe = std::make_unique<AnalyseNeuronale::JetoniseurBPE>(
            fuzz::FichierJetoniseur(10, d.vocabulaire), false, fuzz::FichierJetoniseur(11, d.octets),
            fuzz::FichierJetoniseur(12, d.fusions), nbk::ChaineN(u"<unk>"), nbk::ChaineN(u"<s>"), nbk::ChaineN(), 100);
        t.wordpiece = std::make_unique<AnalyseNeuronale::JetoniseurWordpiece>(
            fuzz::FichierJetoniseur(13, fuzz::FaisVocabulaireWordpiece()), true, nbk::ChaineN(u"[UNK]"),
            nbk::ChaineN(u"[CLS]"), nbk::ChaineN(u"[SEP]"), 100);
        std::string const texte =
            donneesjetoniseurs::TexteManuel("fr", 60000) + donneesjetoniseurs::TexteManuel("en", 60000);
        std::string const modele = donneesjetoniseurs::EntraineModeleSentencePiece(texte, 400, "sp-fuzz");
        if (modele.empty())
            throw std::runtime_error("the SentencePiece model could not be trained (is debian-reference installed?)");
        t.sentencepiece = std::make_unique<AnalyseNeuronale::JetoniseurSentencePiece>(donneesjetoniseurs::Chemin(modele));
        return t;
    }();
    return trois;
}

std::string EnUTF16(std::u16string const &t)
{
    // Units come out in host order: on a little-endian machine U+00E9 gives the bytes E9 00, which
    // the target reads back as U+00E9.
    return std::string(reinterpret_cast<char const *>(t.data()), t.size() * 2);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // The second seed spells out its length because a string built from the pointer alone would
    // stop at the U+0000 after "a". The 13 units include the literal's terminator, so this text
    // also ends on U+0000.
    return {EnUTF16(u"Le \u00ABchat\u00BB\u00A0: l\u2019\u00E9t\u00E9 <sep>!<sep> 12 e si\u00E8cle , don't"),
            EnUTF16(std::u16string(u"a\0b\xD800 \xDC00 ''x''", 13)), EnUTF16(u"BONJOUR \u00C0 TOUS\u202F!")};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // An odd last byte is dropped: 5 bytes make 2 units, read from bytes 0 to 3.
    std::u16string texte(taille / 2, u'\0');
    for (std::size_t i = 0; i < texte.size(); ++i)
        texte[i] = static_cast<char16_t>(donnees[2 * i] | (donnees[2 * i + 1] << 8));
    nbk::ChaineN const t(texte);
    TroisJetoniseurs const &j = Jetoniseurs();
    fuzz::VerifieJetons(*j.bpe, t);
    fuzz::VerifieJetons(*j.wordpiece, t);
    fuzz::VerifieJetons(*j.sentencepiece, t);
    return 0;
}
