#pragma once

// Our conversion of an article document through its style sheet (entity pass,
// parse without DTD, cached sheet, UTF-16 in and out), beside a direct libxslt
// xsltApplyStylesheet on the same sheet and document parsed beforehand, the two
// run alternately; the counter (named by the caller) is ours over libxslt's. The sheets
// are those of the staged resources.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include "libparlance/articles/XMLGenerateurGenerique.h"
#include "MesureAlternee.h"

namespace bancs {

// The staged resources: QUORVEL_STAGE_DIR, else the build's own stage.
inline std::string Stage()
{
    char const *stage = std::getenv("QUORVEL_STAGE_DIR");
    return stage ? stage : QUORVEL_BENCH_STAGE;
}

inline void Conversion(benchmark::State &etat, UniChaine const &xml, XMLGenerateurGenerique::eTypeContenu type,
                       std::string const &feuille, std::string const &compteur = "conversion")
{
    std::string const utf8 = UniChaine::ConvertisseurUTF8DuFil().to_bytes(xml.Texte());
    xsltStylesheetPtr const sheet = xsltParseStylesheetFile(reinterpret_cast<xmlChar const *>(feuille.c_str()));
    xmlDocPtr const doc = xmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), "article.xml", "UTF-8",
                                        XML_PARSE_NONET);
    if (!sheet || !doc) {
        etat.SkipWithError("sheet or document unreadable");
        return;
    }
    if (XMLGenerateurGenerique::ConvertirXMLAdaptatifVersHTML(type, xml).EstVide()) {
        etat.SkipWithError("our conversion gives nothing");
        return;
    }
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                xmlDocPtr const res = xsltApplyStylesheet(sheet, doc, nullptr);
                xmlChar *texte = nullptr;
                int longueur = 0;
                xsltSaveResultToString(&texte, &longueur, res, sheet);
                benchmark::DoNotOptimize(texte);
                xmlFree(texte);
                xmlFreeDoc(res);
            },
            [&] { benchmark::DoNotOptimize(XMLGenerateurGenerique::ConvertirXMLAdaptatifVersHTML(type, xml)); });
    }
    mesure.Ratio(etat, 1, compteur);
    xmlFreeDoc(doc);
    xsltFreeStylesheet(sheet);
}

} // namespace bancs
