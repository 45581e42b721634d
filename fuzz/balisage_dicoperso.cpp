// The definition of a personal-dictionary word as its article and summaries show
// it: any text (imported or shared dictionaries hold what their authors wrote)
// cut into senses and cleaned. Every sense must parse as XML whose only elements
// are the kept ones, with no attribute but an "href" of a safe scheme on "a";
// the definitions summary, the senses joined, must parse too.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QString>
#include <QXmlStreamReader>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPersoMultilingue.h"
#include "libparlance/persodicts/ResumesDicoPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

// The text is written by length, since it may hold NUL characters that would cut a "%s" short. It
// goes out before the abort so that the report shows the sense that failed.
[[noreturn]] void Echec(char const *raison, UniChaine const &texte)
{
    std::string const utf8 = to_string(texte);
    std::fprintf(stderr, "balisage_dicoperso: %s\n", raison);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fputc('\n', stderr);
    std::abort();
}

bool AdresseSure(QStringView adresse)
{
    QString const a = adresse.trimmed().toString().toLower();
    return a.startsWith(u"http://") || a.startsWith(u"https://") || a.startsWith(u"qorvdico:");
}

void VerifieBalisage(UniChaine const &texte)
{
    // XML needs a single root, and a sense may be bare text or several elements side by side,
    // hence the wrapper. A sense that closes it early leaves content after the root, which the
    // reader reports as an error.
    QString const document = QStringLiteral("<r>") + QString::fromStdU16String(texte.Texte()) + QStringLiteral("</r>");
    QXmlStreamReader lecteur(document);
    int profondeur = 0;
    while (!lecteur.atEnd()) {
        switch (lecteur.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++profondeur;
            QStringView const nom = lecteur.name();
            // Depth 1 is the wrapper itself, so it skips the checks. This break leaves the switch,
            // not the loop, and an "r" inside the sense is at depth 2 or more and is refused.
            if (profondeur == 1)
                break;
            if (nom != u"i" && nom != u"b" && nom != u"a" && nom != u"s" && nom != u"sup" && nom != u"sub" &&
                nom != u"espace")
                Echec("an element outside the kept set", texte);
            // The reader hands over attribute values with character references already decoded, so
            // "java&#115;cript:x" is judged as "javascript:x".
            for (QXmlStreamAttribute const &attribut : lecteur.attributes()) {
                if (nom != u"a" || attribut.name() != u"href" || !AdresseSure(attribut.value()))
                    Echec("an attribute that must not be kept", texte);
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --profondeur;
            break;
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            // Echec doesn't return, so nothing falls through to the default case. Comments and
            // CDATA sections do reach that case and are accepted.
            Echec("markup that is not element or text", texte);
        default:
            break;
        }
    }
    // An error also makes atEnd true and so ends the loop, which is why one test here is enough.
    // It catches unclosed and crossed elements.
    if (lecteur.hasError())
        Echec(qPrintable(QStringLiteral("not well-formed: ") + lecteur.errorString()), texte);
}

// One context serves all inputs, as building the mock each time would be slow. NiceMock keeps
// quiet about calls that have no expectation set.
ContextePerso const &Contexte()
{
    static auto const contexte = std::make_unique<::testing::NiceMock<fixture::ContextePersoFake>>();
    return *contexte;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // The seeds mix kept elements with ones to drop, known and unknown entities, a closing tag
    // without its opening, markup that is neither element nor text, nesting left open, and an
    // empty definition.
    return {
        "<b>gras <i>et italique</b> fin</i> \u25CA <a href=\"https://ex.org/\" onclick=\"x()\">lien</a>",
        "<script>alert(1)</script> \u00A4 <a href=\"javascript:alert(1)\">l</a> <img src=x onerror=y>",
        "R&D &eacute; &amp;amp; &#x3C;b&#x3E; &unknown; &",
        "</i>orpheline<br/><u>inconnue</u><espace/>   <sup>2</sup><sub>n</sub><s>barré</s>",
        "<!-- commentaire --><?pi x?><![CDATA[<b>]]><!DOCTYPE x>",
        "<b><b><b><b><b><b><b><b>profond",
        "",
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    UniChaine const texte(std::string(reinterpret_cast<char const *>(donnees), taille), UniChaine::kCodageUTF8);
    rdico::InfoFormeCanoniqueDicoPersoMultilingue entree;
    // Only the French definition is filled, and both readings below ask for French, so they work
    // on the same text.
    entree.MetsDefinition(eLangue::Francais, nbk::ChaineN(texte));
    // A definition that yields no sense checks nothing here, but the summary below is still
    // checked; an empty one becomes "<r></r>", which parses.
    for (UniChaine const &sens : rdico::SensDefinitionDicoPerso(Contexte(), entree, eLangue::Francais))
        VerifieBalisage(sens);
    // The summary passes the same check as a single sense, so whatever is put between the joined
    // senses must also keep to the allowed elements and attributes.
    VerifieBalisage(UniChaine(rdico::DonneResumeDicoPerso(Contexte(), eLangue::Francais, entree,
                                                          rdico::kResumeDefinitionsDicoPerso)
                                  .Prete()));
    return 0;
}
