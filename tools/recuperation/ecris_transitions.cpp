// ecris_transitions: writes the lexical error transitions (likely rewrites of a
// typed word into a dictionary form) from a small text source of ours, and
// optionally the REP table of a Hunspell affix file:
//
//   ecris_transitions --source <transitions.tsv> [--aff <xx.aff>
//                     [--log-probabilite-aff <p>]] --sortie <Transitions.XX.qtr>
//
// The source is UTF-8; "#" at the start of a line makes it a comment, blank
// lines are skipped. An optional first directive names the markers that bind a
// rule to the start or the end of a word:
//
//   marqueurs<TAB><start><TAB><end>
//
// Every other line is a rule: the typed text, the dictionary's text, the
// natural logarithm of the rule's probability (0 or below):
//
//   <source><TAB><replacement><TAB><log-probability>
//
// With markers, a source that begins with the start marker (ends with the end
// marker) applies only there, and its replacement must begin (end) with the same
// marker; inner rules apply everywhere but at the first character. A source may
// be empty (an insertion anywhere but at the start).
//
// The REP pairs of the affix file come after the source's rules, each at the
// log-probability given (-2 by default: below most of our own rules, which are
// weighed one by one); a pair the source already has keeps the source's weight.
// A faulty line of either file stops the tool with the file, the line and the
// reason; nothing is written then.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/affixes/DictionnaireHunspell.h"
#include "tools/EcritureOutil.h"
#include "tools/multilingue/EcritDepuisSource.h"
#include "tools/OptionsOutil.h"
#include "tools/recuperation/SourceTransitions.h"

int main(int argc, char **argv)
{
    std::string source, sortie, aff;
    double logProbabiliteAff = -2.0;
    bool usage = false;
    for (int i = 1; i < argc && !usage; ++i) {
        std::string_view const a = argv[i];
        if (EstOption(a, "source") && i + 1 < argc) {
            source = argv[++i];
        } else if (EstOption(a, "sortie") && i + 1 < argc) {
            sortie = argv[++i];
        } else if (EstOption(a, "aff") && i + 1 < argc) {
            aff = argv[++i];
        } else if (EstOption(a, "log-probabilite-aff") && i + 1 < argc) {
            std::string_view const v = argv[++i];
            auto const [bout, ec] = std::from_chars(v.data(), v.data() + v.size(), logProbabiliteAff);
            usage = ec != std::errc() || bout != v.data() + v.size() || !std::isfinite(logProbabiliteAff) ||
                    logProbabiliteAff > 0.0;
        } else {
            usage = true;
        }
    }
    if (usage || source.empty() || sortie.empty()) {
        std::fprintf(stderr, "usage : ecris_transitions --source <transitions.tsv> [--aff <xx.aff> "
                             "[--log-probabilite-aff <p ≤ 0>]] --sortie <Transitions.XX.qtr>\n");
        return 1;
    }
    std::ifstream entree(source, std::ios::binary);
    if (!entree) {
        std::fprintf(stderr, "%s : source illisible\n", source.c_str());
        return 1;
    }
    recuperation::SourceTransitions regles;
    try {
        regles = recuperation::LisSourceTransitions(entree);
    } catch (std::exception const &e) {
        std::fprintf(stderr, "%s : %s\n", source.c_str(), e.what());
        return 1;
    }
    if (!aff.empty()) {
        try {
            auto const hunspell = nbk::affixes::DictionnaireHunspell::AffixesSeules(aff);
            recuperation::AjoutePairesRep(regles, hunspell.Remplacements(), logProbabiliteAff);
        } catch (nbk::affixes::ErreurDictionnaire const &e) {
            std::fprintf(stderr, "%s\n", e.Texte().c_str());
            return 1;
        }
    }
    return multilingue::EcritTamponDepuisSource(
        source, sortie, [&](nbk::TamponMemoire &tampon) { recuperation::EcrisTransitions(regles, tampon); });
}
