// The French row of the phonetics in the table of factories: the data's
// notation is the house alphabet ("alphabet phonétique français"), shown as it
// is or turned into the international alphabet; one region, France.

#include "modules/common/lexical/ServicesPhonetiquesModule.h"
#include "modules/common/module/FabriquesLangue.h"
#include "modules/fr/AlphabetFR.h"
#include "modules/fr/RimesFR.h"

namespace {

constexpr char kRegion[] = "Région de prononciation.";

modules::LanguePhonetique const &DonneLanguePhonetiqueFR()
{
    static modules::LanguePhonetique const langue = [] {
        modules::LanguePhonetique l;
        l.typeAlphabetMaison = 1;
        l.regions = {{1, u"fr", {"France", kRegion, "LingFR"}, {"en France", kRegion, "LingFR"}}};
        l.neutre = {0, u"defaut", {"toutes régions", kRegion, "LingFR"}, {"toutes régions", kRegion, "LingFR"}};
        l.autresRegions = {"autres régions", kRegion, "LingFR"};
        l.versApi = [](std::u16string_view maison) { return alphabet_fr::MaisonVersIpa(maison); };
        l.versMaison = [](std::u16string_view maison) { return std::u16string(maison); };
        // A guess is French when it holds a vowel and house sounds only.
        l.fichierGeneration = u"Merlace.11-1.psi";
        l.accepteGeneration = [](std::u16string_view maison) {
            bool voyelle = false;
            for (char16_t c : maison) {
                if (!alphabet_fr::EstSonMaison(c))
                    return false;
                voyelle = voyelle || alphabet_fr::EstVoyelleMaison(c);
            }
            return voyelle;
        };
        l.rimes = modules::ClassesRimesFR();
        // The sounds with a word of the lexicon that holds each; É and È (the
        // long vowels) are never written by the data's transcriptions.
        using P = modules::LanguePhonetique::Phoneme;
        constexpr int32_t V = dicophono::InfoPhoneme::kVoyelle;
        constexpr int32_t G = dicophono::InfoPhoneme::kSemiVoyelle;
        constexpr int32_t C = dicophono::InfoPhoneme::kConsonne;
        constexpr int32_t S = dicophono::InfoPhoneme::kMarqueSyllabe;
        constexpr int32_t M = dicophono::InfoPhoneme::kAutreMarque;
        l.phonemes = {
            P{u"a", V, u"patte"},  P{u"à", V, u"mark"},    P{u"e", V, u"petit"},   P{u"é", V, u"été"},
            P{u"è", V, u"mère"},   P{u"ë", V, u"peur"},    P{u"i", V, u"lit"},     P{u"o", V, u"mot"},
            P{u"ò", V, u"porte"},  P{u"ö", V, u"feu"},     P{u"u", V, u"fou"},     P{u"y", V, u"rue"},
            P{u"â", V, u"enfant"}, P{u"ê", V, u"vin"},     P{u"ô", V, u"bon"},     P{u"û", V, u"brun"},
            P{u"È", V, u""},       P{u"É", V, u""},        P{u"I", V, u"boy"},     P{u"U", V, u"football"},
            P{u"j", G, u"fille"},  P{u"w", G, u"oui"},     P{u"ÿ", G, u"huit"},    P{u"S", C, u"chat"},
            P{u"Z", C, u"jour"},   P{u"r", C, u"rue"},     P{u"G", C, u"montagne"}, P{u"N", C, u"parking"},
            P{u"g", C, u"gare"},   P{u"b", C, u"bon"},     P{u"d", C, u"dans"},    P{u"f", C, u"feu"},
            P{u"h", C, u"hall"},   P{u"k", C, u"car"},     P{u"l", C, u"lit"},     P{u"m", C, u"mot"},
            P{u"n", C, u"nez"},    P{u"p", C, u"pas"},     P{u"s", C, u"sol"},     P{u"t", C, u"tas"},
            P{u"v", C, u"vous"},   P{u"x", C, u"reichsmark"}, P{u"z", C, u"zoo"},
            P{u"_", S, u"", 0, u"_"}, P{u"(", M, u"", 0, u"("}, P{u")", M, u"", 0, u")"},
            P{u"[", M, u"", 0, u"["}, P{u"]", M, u"", 0, u"]"}, P{u"{", M, u"", 0, u"{"},
            P{u"}", M, u"", 0, u"}"}, P{u" ", M, u"", 0, u" "}, P{u"-", M, u"", 0, u"-"},
        };
        return l;
    }();
    return langue;
}

modules::InscriptionFabriquesLangue const inscription([](modules::FabriquesLangue &f) {
    f.phonetique = []() -> modules::LanguePhonetique const & { return DonneLanguePhonetiqueFR(); };
});

} // namespace
