// transcrit_espeak --langue fr|en --formes <forms TSV> --lexique <lexicon> --sortie <TSV>
//
// Transcribes every form of one word of the forms TSV with libespeak-ng (one call per form,
// IPA output; French with the France voice, English with the US and the British
// voices), numbers it with the lexicon's words and writes the sorted
// transcriptions (TranscriptionEspeak.h). The log gives the counts. A symbol the
// language's table lacks stops the writer with its word, and nothing is written.
// espeak-ng is used here, at build time, and never by the product.

#include <espeak-ng/speak_lib.h>

#include <QString>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "libcorekit/strings/UniChemin.h"
#include "libcorekit/strings/ChaineN.h"
#include "modules/common/lexique/FormesTSV.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/NumerosMots.h"
#include "tools/EcritureOutil.h"
#include "tools/OptionsOutil.h"
#include "tools/phonetique/TranscriptionEspeak.h"

namespace {

using phonetique_outils::Langue;

// Returns 2 so that main can pass it on as the exit code; failures during the run itself give 1.
int Usage()
{
    std::fprintf(stderr, "usage: transcrit_espeak --langue fr|en --formes <TSV> --lexique <file> --sortie <TSV>\n");
    return 2;
}

// Tries the voice by its name, then falls back on the language, since an installation may not know
// the name. It changes the voice for the whole process, so every later Transcrit call uses it
// until the next change.
bool ChoisitVoix(std::string const &nom, std::string const &langue)
{
    if (espeak_SetVoiceByName(nom.c_str()) == EE_OK) {
        return true;
    }
    // The empty braces clear the other fields, so only the language steers the choice.
    espeak_VOICE voix{};
    voix.languages = langue.c_str();
    return espeak_SetVoiceByProperties(&voix) == EE_OK;
}

// The IPA of one form: the clauses espeak returns, joined by a space.
std::string Transcrit(std::string const &forme)
{
    std::string ipa;
    // espeak moves this pointer through the bytes of forme, which must therefore stay alive and
    // unchanged until the loop ends. It becomes null after the last clause.
    void const *texte = forme.c_str();
    while (texte != nullptr) {
        char const *clause = espeak_TextToPhonemes(&texte, espeakCHARS_UTF8, espeakPHONEMES_IPA);
        if (clause == nullptr) {
            break;
        }
        // The space goes only between two clauses that have sound, so an empty clause leaves no
        // stray space and a form without sound gives an empty string.
        if (!ipa.empty() && *clause != '\0') {
            ipa += ' ';
        }
        ipa += clause;
    }
    return ipa;
}

} // namespace

// The forms are read and made unique, the lexicon is opened to number them, each voice transcribes
// them all, and only then does Transcris combine the results. The output is written last, so an
// exception from any earlier step leads to exit code 1 with the output file untouched.
int main(int argc, char **argv)
{
    std::string langue, formes, fichierLexique, sortie;
    // Options are read as pairs, and the bound keeps argv[i + 1] within the arguments. A lone last
    // argument is not looked at here.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (EstOption(argv[i], "langue"))
            langue = argv[i + 1];
        else if (EstOption(argv[i], "formes"))
            formes = argv[i + 1];
        else if (EstOption(argv[i], "lexique"))
            fichierLexique = argv[i + 1];
        else if (EstOption(argv[i], "sortie"))
            sortie = argv[i + 1];
        else
            return Usage();
    }
    // Nine is the program name and four pairs. An option given twice takes the place of another,
    // which then stays empty and is caught here.
    if (argc != 9 || (langue != "fr" && langue != "en") || formes.empty() || fichierLexique.empty() || sortie.empty()) {
        return Usage();
    }
    Langue const lg = langue == "fr" ? Langue::Francais : Langue::Anglais;

    try {
        std::ifstream entree(formes, std::ios::binary);
        if (!entree) {
            std::fprintf(stderr, "%s: cannot be read\n", formes.c_str());
            return 1;
        }
        std::ostringstream contenu;
        contenu << entree.rdbuf();
        std::vector<lexique::EntreeLexique> const entrees = lexique::LisTexteFormes(contenu.str(), formes);
        std::vector<std::string> textes;
        textes.reserve(entrees.size());
        for (lexique::EntreeLexique const &e : entrees) {
            // A form of several words ("depository financial institution") is
            // no single word to rhyme with or to sound alike.
            if (e.forme.find(u' ') != std::u16string::npos) {
                continue;
            }
            // From here a form is held as UTF-8, which is what espeak is told to expect; numerote
            // turns it back into UTF-16 for the lexicon.
            textes.push_back(QString::fromStdU16String(e.forme).toUtf8().toStdString());
        }
        // unique removes only neighbouring duplicates, so the sort has to come first. A spelling
        // shared by several entries is then transcribed once, and numerote finds all its words.
        std::sort(textes.begin(), textes.end());
        textes.erase(std::unique(textes.begin(), textes.end()), textes.end());

        lexique::Lexique const lex{UniChemin(QString::fromStdString(fichierLexique))};
        // Word numbers have a meaning only within their own lexicon, so one for the other language
        // is refused before any transcription.
        if (lex.Langue() != langue) {
            std::fprintf(stderr, "%s: the lexicon of \"%s\", not \"%s\"\n", fichierLexique.c_str(), lex.Langue().c_str(),
                         langue.c_str());
            return 1;
        }
        // The forms of each word, in the lexicon's order, read once per word.
        std::unordered_map<uint32_t, std::vector<std::u16string>> formesDuMot;
        // Gives the pairs of word number and form index for one spelling, sorted and without
        // repeats. The result is empty when the lexicon has no such form.
        auto numerote = [&](std::string const &forme) {
            std::u16string const f = QString::fromStdString(forme).toStdU16String();
            std::vector<lexique::Lexique::Lecture> lectures;
            lex.Lectures(nbk::ChaineN(std::u16string_view(f)), lectures);
            std::vector<std::pair<uint32_t, uint32_t>> mots;
            for (lexique::Lexique::Lecture const &l : lectures) {
                // Only readings spelled exactly like the form count, so a number is never attached
                // to another spelling.
                if (l.forme != f) {
                    continue;
                }
                uint32_t const no = static_cast<uint32_t>(lexique::NoMotDeLecture(l));
                // try_emplace adds an empty list for a word met for the first time and tells so
                // through nouveau; a known word keeps the list already filled.
                auto [it, nouveau] = formesDuMot.try_emplace(no);
                if (nouveau) {
                    std::vector<lexique::Lexique::Lecture> formesEntree;
                    lex.FormesEntree(no, 0, formesEntree);
                    for (lexique::Lexique::Lecture const &fe : formesEntree) {
                        // Keeps the first occurrence of each spelling, so the index counts
                        // distinct spellings. Forms a, b, a, c give a the index 0, b 1 and c 2.
                        // Changing this order or rule would change the indices written to the
                        // output.
                        if (std::find(it->second.begin(), it->second.end(), fe.forme) == it->second.end()) {
                            it->second.push_back(fe.forme);
                        }
                    }
                }
                auto const pos = std::find(it->second.begin(), it->second.end(), f);
                uint32_t const indice = static_cast<uint32_t>(pos - it->second.begin());
                // A form that is not in the word's own list has no index and adds no pair.
                if (pos != it->second.end()) {
                    mots.emplace_back(no, indice);
                }
            }
            // Two readings of one word with the same spelling yield the same pair, which the sort
            // brings together for unique to drop.
            std::sort(mots.begin(), mots.end());
            mots.erase(std::unique(mots.begin(), mots.end()), mots.end());
            return mots;
        };

        if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) < 0) {
            std::fprintf(stderr, "transcrit_espeak: espeak-ng cannot be initialised (espeak-ng-data installed?)\n");
            return 1;
        }
        char const *chemin = nullptr;
        std::string const version = espeak_Info(&chemin);
        // nom is tried first and also goes into the header, langue is the fallback, and region is
        // the number written on each line of that voice.
        struct VoixEspeak {
            std::string nom, langue;
            uint8_t region;
        };
        std::vector<VoixEspeak> voixEspeak;
        if (lg == Langue::Francais) {
            voixEspeak.push_back(VoixEspeak{"fr", "fr-fr", 1});
        } else {
            voixEspeak.push_back(VoixEspeak{"en-us", "en-us", 1});
            voixEspeak.push_back(VoixEspeak{"en", "en-gb", 2});
        }
        // One pass per voice: changing voices loads its files.
        std::vector<std::unordered_map<std::string, std::string>> ipa(voixEspeak.size());
        std::string entete = "espeak-ng " + version;
        for (size_t v = 0; v < voixEspeak.size(); ++v) {
            // A missing voice stops the run, so the output never lacks a region without notice.
            if (!ChoisitVoix(voixEspeak[v].nom, voixEspeak[v].langue)) {
                std::fprintf(stderr, "transcrit_espeak: no espeak-ng voice \"%s\"\n", voixEspeak[v].nom.c_str());
                return 1;
            }
            entete += " " + voixEspeak[v].nom;
            ipa[v].reserve(textes.size());
            for (std::string const &t : textes) {
                ipa[v].emplace(t, Transcrit(t));
            }
        }
        std::vector<phonetique_outils::Voix> voix;
        for (size_t v = 0; v < voixEspeak.size(); ++v) {
            // The lambda holds ipa by reference, so ipa must outlive voix, but v by value because
            // it changes with each turn. at() finds every form, since Transcris receives the same
            // textes that filled the maps, and espeak is no longer called at this point.
            voix.push_back({voixEspeak[v].region, [&ipa, v](std::string const &f) { return ipa[v].at(f); }});
        }
        phonetique_outils::Bilan bilan;
        std::vector<phonetique_outils::Ligne> const lignes =
            phonetique_outils::Transcris(lg, textes, voix, numerote, bilan);
        std::string const texte = phonetique_outils::TexteTSV(entete, lignes);
        std::filesystem::create_directories(std::filesystem::path(sortie).parent_path());
        if (!EcritFichierEnEntier(sortie, texte.data(), texte.size())) {
            std::fprintf(stderr, "%s: cannot be written\n", sortie.c_str());
            return 1;
        }
        std::printf("transcrit_espeak %s (%s): %llu forms, %llu lines, %llu with a language switch, %llu without "
                    "sound, %llu without word\n",
                    langue.c_str(), entete.c_str(), static_cast<unsigned long long>(bilan.formes),
                    static_cast<unsigned long long>(bilan.lignes),
                    static_cast<unsigned long long>(bilan.changementsLangue),
                    static_cast<unsigned long long>(bilan.vides), static_cast<unsigned long long>(bilan.sansMot));
    } catch (std::exception const &e) {
        std::fprintf(stderr, "transcrit_espeak: %s\n", e.what());
        return 1;
    }
    return 0;
}
