// The block reader of XML, in both modes, and the tags it builds.

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/markup/Balise.h"
#include "libcorekit/markup/CMarkupArchive.h"
#include "libcorekit/markup/ParseurXML.h"

fuzz::Graines fuzz::FaisGraines()
{
    CMarkupArchive archive;
    archive.AddElem("Config");
    archive.IntoElem();
    archive.AddElem("Choix");
    // The attribute goes on the element just added, so it is set before IntoElem moves inside. Its
    // value holds characters that XML must escape.
    archive.AddAttrib("nom", "« valeur » & <autre>");
    archive.IntoElem();
    archive.AddElem("Desactiver64Bits", "1");
    archive.AddElemDouble("Echelle", 1.25);
    archive.OutOfElem();
    archive.OutOfElem();
    QByteArray const texte = archive.GetDoc().toUtf8();
    return {std::string(texte.constData(), static_cast<std::size_t>(texte.size())),
            "<?xml version=\"1.0\"?>\n<!-- note -->\n<a b='1' c=\"x > y\">texte<br/></a>\n"};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // The stream takes a writable pointer, so it gets a copy, which outlives both passes.
    std::string copie(reinterpret_cast<char const *>(donnees), taille);
    for (auto lecture : {nbk::ParseurXML::Tolerante, nbk::ParseurXML::Stricte}) {
        // A new stream and parser for each mode, so the second pass starts again at the first
        // byte, even after a syntax error in the first.
        nbk::TamponMemoire flux(copie.data(), copie.size(), false);
        nbk::ParseurXML parseur(&flux, lecture);
        try {
            // The cap bounds the time spent on one input.
            for (int n = 0; n < 10000 && parseur.Prochain(); ++n) {
                std::shared_ptr<nbk::Element> e = parseur.DonneElement();
                // Not every element is a tag; the attribute calls are made on tags only.
                if (auto *b = dynamic_cast<nbk::Balise *>(e.get())) {
                    b->DonneMesAttributs();
                    b->PreteValeurAttribut(nbk::ChaineN(u"nom"));
                    b->EstBaliseSansFin();
                }
                if (n < 4)
                    parseur.DonneLigne();
            }
        } catch (nbk::exceptions::ErreurSyntaxe const &) {
        }
    }
    return 0;
}
