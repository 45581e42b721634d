// Writing and rendering article pages, each beside a peer in the same run:
//  (a) generation: a guide article's complete document and a synthetic article
//      of 200 elements written by the generator base, beside QXmlStreamWriter
//      writing the same elements, attributes and escaped texts;
//  (b) conversion: our conversion of the same documents (entity pass, parse
//      without DTD, cached sheet, UTF-16 in and out), beside a direct libxslt
//      xsltApplyStylesheet on a sheet and a document parsed beforehand.
// The ratios are ours over the peer's (targets: 1.5 for (a), 1.2 for (b)).

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QXmlStreamWriter>

#include <cstdlib>
#include <string>


#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/results/PagesGuide.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "ConversionFeuilleBanc.h"

namespace {

using G = XMLGenerateurGenerique;

// A complete XHTML document with headings, inline markup, a link and accented text, built once and
// used by both guide benchmarks. The peer in BM_GenerationGuide receives it as plain text, so its
// markup and quotation marks have to be escaped there.
UniChaine const kArticleGuide(
    u"<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><h1>Les guillemets</h1>"
    u"<p>On emploie les guillemets français « » en français, avec des espaces insécables.</p>"
    u"<h2>Emplois</h2><p>Pour une <i>citation</i>, un mot employé dans un sens particulier, "
    u"et pour les titres d'articles.</p><p>Voir aussi <a href=\"apostrophe.xml\">l'apostrophe</a>.</p>"
    u"</body></html>");

// Both article writers loop on this count. It has to stay common to them, or the ratio would
// compare documents of different lengths.
constexpr int kNbElements = 200;

// The synthetic article through the generator base.
UniChaine ArticleGenerateur(ContextePerso &contexte)
{
    // The calls nest: container, then work, then title and elements, closed in the reverse order.
    // A new generator is made on every call, so its construction is part of what
    // BM_GenerationArticles measures.
    XMLGenerateurOuvrageImpl g(contexte);
    g.GenereXMLDebutContenant(G::tcNote);
    g.GenereDebutOuvrage();
    g.GenereXMLTitre(UniChaine(u"note"), UniChaine(), UniChaine(), 1);
    for (int i = 0; i < kNbElements; ++i)
        g.GenereHTMLTexteEntreBaliseSiADuContenu(UniChaine(u"<definition>"),
                                                 UniChaine(u"Sens numéro & exemple <n> du mot"),
                                                 UniChaine(u"</definition>"));
    g.GenereFinOuvrage();
    g.GenereXMLFinContenant();
    UniChaine xml = g.PreteXML();
    // The options go into the finished string, not into the generator, so this has to follow
    // PreteXML.
    G::AjouteOptionsXSL(xml, G::tcNote, OptionsXSL());
    return xml;
}

// The same elements through QXmlStreamWriter.
QByteArray ArticleQt()
{
    // The writer appends UTF-8 through this pointer, so the array is declared before the writer
    // and outlives it.
    QByteArray octets;
    QXmlStreamWriter w(&octets);
    w.writeStartDocument();
    w.writeProcessingInstruction("xml-stylesheet", "type=\"text/xsl\" href=\"dicos_quorvel_adaptatif.xsl\"");
    w.writeStartElement("dicos");
    w.writeStartElement("optionsXSL");
    // QXmlStreamWriter leaves a start tag open until something other than an attribute is written.
    // Each writeAttribute must therefore come straight after its element; the first turn here
    // gives <style_police valeur="v"/>.
    for (char const *nom : {"style_police", "mode_affichage", "format_affichage", "etat_entete_principal",
                            "option_presentation"}) {
        w.writeEmptyElement(nom);
        w.writeAttribute("valeur", "v");
    }
    w.writeEmptyElement("etat_degrades");
    w.writeAttribute("haut", "0");
    w.writeAttribute("bas", "0");
    w.writeEmptyElement("liste_classes_CSS");
    w.writeAttribute("classes", "");
    w.writeEndElement();
    w.writeStartElement("contenant");
    for (char const *nom : {"xml:lang", "xml:lang-interface", "est_dico_perso", "region", "ouvrage", "type_contenu",
                            "balise_titre", "taille_texte"})
        w.writeAttribute(nom, "x");
    w.writeEmptyElement("bascule_api_apf");
    w.writeAttribute("est_api", "0");
    w.writeStartElement("ouvrage");
    w.writeStartElement("entete");
    for (char const *nom : {"type", "type_etiquette", "titre_entete", "nb", "categorie", "categorie_abreg"})
        w.writeAttribute(nom, "x");
    w.writeStartElement("formecanonique");
    for (char const *nom : {"fragment", "idMot", "idMotFlexion"})
        w.writeAttribute(nom, "");
    // These two calls close formecanonique and then entete, which makes the definitions below
    // children of ouvrage. Leaving one out would nest all of them inside the header.
    w.writeEndElement();
    w.writeEndElement();
    // writeTextElement escapes the text: "& exemple <n>" comes out as "&amp; exemple &lt;n&gt;".
    // The sample holds these characters so that escaping is part of the work measured.
    for (int i = 0; i < kNbElements; ++i)
        w.writeTextElement("definition", QStringLiteral("Sens numéro & exemple <n> du mot"));
    // Closes ouvrage, contenant and dicos, in that order.
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return octets;
}

// The context is made once, outside the loop, so its set-up stays out of the measure. NiceMock
// keeps calls without an expectation from printing warnings during the turns.
void BM_GenerationArticles(benchmark::State &etat)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        // The peer comes first and our generator second. The index 1 given to Ratio below refers
        // to the second, so swapping the two lambdas would turn the ratio over.
        mesure.Tour(
            [&] {
                QByteArray a = ArticleQt();
                benchmark::DoNotOptimize(a);
            },
            [&] {
                UniChaine a = ArticleGenerateur(contexte);
                benchmark::DoNotOptimize(a);
            });
    }
    mesure.Ratio(etat, 1, "generation");
}
BENCHMARK(BM_GenerationArticles)->Unit(benchmark::kMicrosecond);

// The peer writes the article as a single escaped text inside two elements, while our side builds
// a guide generator and asks it for its document. Both start from nothing on each turn, so
// construction and allocation count on both sides.
void BM_GenerationGuide(benchmark::State &etat)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                QByteArray octets;
                QXmlStreamWriter w(&octets);
                w.writeStartDocument();
                w.writeStartElement("dicos");
                w.writeStartElement("contenant");
                w.writeAttribute("type_contenu", "articleGuide");
                // The conversion to QString happens inside the lambda and so belongs to the peer's
                // time.
                w.writeCharacters(static_cast<QString>(kArticleGuide));
                w.writeEndElement();
                w.writeEndElement();
                w.writeEndDocument();
                benchmark::DoNotOptimize(octets);
            },
            [&] {
                XMLGenerateurGuideImpl g(contexte, eLangue::Francais, 801, UniChaine(u"guillemets"), kArticleGuide);
                benchmark::DoNotOptimize(g.DonneXML());
            });
    }
    mesure.Ratio(etat, 1, "generation_guide");
}
BENCHMARK(BM_GenerationGuide)->Unit(benchmark::kMicrosecond);

void BM_ConversionArticle(benchmark::State &etat)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // This folder serves twice: as the display directory set for our conversion and as the start
    // of the sheet path handed to the bench, so both name the same place. The directory is set
    // through a static call, before the conversion starts.
    std::string const affichage = bancs::Stage() + "/Ling/AffichageDictionnaires";
    EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin(UniChaine(affichage, UniChaine::kCodageUTF8)));
    // The article is an argument, so it is generated once before Conversion begins and its cost
    // stays out of the conversion's figures.
    bancs::Conversion(etat, ArticleGenerateur(contexte), G::tcNote, affichage + "/dicos_quorvel_adaptatif.xsl");
}
BENCHMARK(BM_ConversionArticle)->Unit(benchmark::kMicrosecond);

void BM_ConversionGuide(benchmark::State &etat)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    std::string const affichage = bancs::Stage() + "/Ling/AffichageDictionnaires";
    EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin(UniChaine(affichage, UniChaine::kCodageUTF8)));
    // The generator is a named object and lives until Conversion has returned. The content type
    // passed below has to agree with the kind of document it produces, here a guide article, whose
    // sheet lies in the xsl folder instead of the display one.
    XMLGenerateurGuideImpl g(contexte, eLangue::Francais, 801, UniChaine(u"guillemets"), kArticleGuide);
    bancs::Conversion(etat, g.DonneXML(), G::tcArticleGuide, bancs::Stage() + "/xsl/guides_quorvel.xsl");
}
BENCHMARK(BM_ConversionGuide)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
