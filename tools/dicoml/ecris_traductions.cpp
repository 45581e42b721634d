// Writes a translations data file from a text source.
//
//   ecris_traductions --source <text> --sortie <file> --langues <fr-en | en-fr>
//
// Tab-separated lines; "#" starts a comment line. A translation record is
//   T  number  target-sense  target-word  target-sense-number(0-255)
//      properties(0-255)  form-type(0-255)  marks(0-65535, ","-separated)
//      formulation  context  source-gramm-context  target-gramm-context
//      source-gramm-example  target-gramm-example  prefix  form  suffix  subject  object
// (19 fields, the strings in UTF-8, possibly empty), and a precompiled translation
// of a word is
//   P  word-number  target-word-number  flags(0-255)
// A number given twice keeps its last record. A bad line stops the tool with
// "file:line: reason" and nothing is written.

#include <cstdio>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "modules/common/dicoml/TraductionsML.h"
#include "tools/dicoml/OutilDicoML.h"

namespace {

// Carries one T line to ecrivain.Ajoute. The base class holds the record's data and this class
// adds the two languages, which its virtual getters return. It has no Huffman code of its own, so
// DonneCode throws std::logic_error instead of returning a reference.
class TraductionSource : public StructureTraduction {
public:
    // The list and the strings are taken by value and moved on into the base, so the caller's
    // moved-from objects must not be read afterwards. In source(source) and cible(cible) the outer
    // name is the member and the inner one the parameter.
    TraductionSource(nbk::ListeC<uint16_t> marques, Chaines chaines, uint32_t sens, uint32_t mot, uint8_t noSens,
                     uint8_t booleens, uint8_t type, eLangue source, eLangue cible)
        : StructureTraduction(std::move(marques), std::move(chaines), sens, mot, noSens, booleens, type),
          source(source), cible(cible)
    {
    }
    eLangue LangueCible() const override { return cible; }
    eLangue LangueSource() const override { return source; }
    nbk::CodeHuffmanUniChaine &DonneCode() const override { throw std::logic_error("not written here"); }

private:
    eLangue source;
    eLangue cible;
};

} // namespace

int main(int argc, char **argv)
{
    using namespace dicoml_outil;
    std::string source;
    std::string sortie;
    std::string langues;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (EstOption(argv[i], "source"))
            source = argv[i + 1];
        else if (EstOption(argv[i], "sortie"))
            sortie = argv[i + 1];
        else if (EstOption(argv[i], "langues"))
            langues = argv[i + 1];
    }
    // argc is 7 for the program name and three option-value pairs. An unknown or repeated option
    // uses up one of the pairs and leaves another string empty, so this one test also catches what
    // the loop above passes over in silence.
    if (source.empty() || sortie.empty() || (langues != "fr-en" && langues != "en-fr") || argc != 7) {
        std::fprintf(stderr, "usage: ecris_traductions --source <text> --sortie <file> --langues <fr-en | en-fr>\n");
        return 2;
    }
    eLangue const langueSource = langues == "fr-en" ? eLangue::Francais : eLangue::Anglais;
    eLangue const langueCible = langues == "fr-en" ? eLangue::Anglais : eLangue::Francais;
    try {
        EcrivainTraductionsML ecrivain(langueSource, langueCible);
        for (Ligne const &ligne : LisSource(source)) {
            std::vector<std::string> const &c = ligne.champs;
            if (c[0] == "P") {
                if (c.size() != 4)
                    Faute(source, ligne, "a precompiled translation is P and three numbers");
                TraductionPrecompilee e;
                e.noMotCible = static_cast<uint32_t>(Entier(source, ligne, c[2], UINT32_MAX));
                e.drapeaux = static_cast<uint8_t>(Entier(source, ligne, c[3], 255));
                // The source word number is the key under which the record is added; the record
                // itself holds just the target word and the flags.
                ecrivain.AjoutePrecompilee(static_cast<uint32_t>(Entier(source, ligne, c[1], UINT32_MAX)), e);
                continue;
            }
            if (c[0] != "T")
                Faute(source, ligne, "a line starts with T or P");
            if (c.size() != 19)
                Faute(source, ligne, "a translation is T and 18 fields");
            nbk::ListeC<uint16_t> marques;
            // The bound given to Liste matches the element type, so the cast to uint16_t loses
            // nothing. The same pairing of bound and cast holds for each Entier call below: 255
            // with uint8_t, UINT32_MAX with uint32_t.
            for (uint64_t v : Liste(source, ligne, c[7], UINT16_MAX))
                marques.Ajoute(static_cast<uint16_t>(v));
            auto texte = [&](size_t i) { return nbk::ChaineN(c[i], nbk::ChaineN::kCodageUTF8); };
            // The eleven strings are matched by position, from formulation (field 8) to object
            // (field 18). They all have the same type, so swapping two of them would still compile
            // and would put the text in the wrong place.
            StructureTraduction::Chaines chaines{texte(8),  texte(9),  texte(10), texte(11), texte(12), texte(13),
                                                 texte(14), texte(15), texte(16), texte(17), texte(18)};
            TraductionSource const t(std::move(marques), std::move(chaines),
                                     static_cast<uint32_t>(Entier(source, ligne, c[2], UINT32_MAX)),
                                     static_cast<uint32_t>(Entier(source, ligne, c[3], UINT32_MAX)),
                                     static_cast<uint8_t>(Entier(source, ligne, c[4], 255)),
                                     static_cast<uint8_t>(Entier(source, ligne, c[5], 255)),
                                     static_cast<uint8_t>(Entier(source, ligne, c[6], 255)), langueSource, langueCible);
            ecrivain.Ajoute(static_cast<uint32_t>(Entier(source, ligne, c[1], UINT32_MAX)), t);
        }
        // The whole image is built in memory and the output file is touched last. Any bad line has
        // already thrown out of the loop by now, which is what keeps a failed run from writing.
        nbk::TamponMemoire donnees;
        ecrivain.Ecris(donnees);
        EcrisFichier(sortie, donnees);
    } catch (ErreurSource const &e) {
        std::fprintf(stderr, "ecris_traductions: %s\n", e.what());
        return 1;
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "ecris_traductions: %s\n", e.MessageComplet().DonneUTF8().get());
        return 1;
    }
    return 0;
}
