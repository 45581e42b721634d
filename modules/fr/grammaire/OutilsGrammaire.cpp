/*
 * Answers two questions from the spelling of one word alone, with no lexicon or context: whether a
 * noun can stand in apposition, and which number a determiner shows.
 */
#include "modules/fr/grammaire/OutilsGrammaire.h"

#include <string>
#include <string_view>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "modules/common/regles/OutilsRegles.h"

namespace regles::fr {

namespace {

// No word is in both determiner tables, so the order of the lookups does not affect the answer.
constexpr std::u16string_view kDeterminantsSinguliers[] = {
    u"au",  u"ce",   u"cet",  u"cette", u"chaque", u"du",    u"la",  u"le",  u"leur",
    u"ma",  u"mon",  u"notre", u"sa",   u"son",    u"ta",    u"ton", u"un",  u"une", u"votre",
};
constexpr std::u16string_view kDeterminantsPluriels[] = {
    u"aux", u"ces", u"des", u"les", u"leurs", u"mes", u"nos", u"plusieurs", u"quelques", u"ses", u"tes", u"vos",
};

constexpr std::u16string_view kNomsEnApposition[] = {
    u"type",   u"clé",    u"modèle", u"pilote", u"standard", u"limite", u"témoin", u"phare",   u"système",
    u"réseau", u"client", u"source", u"cible",  u"test",     u"maison", u"mère",   u"fille",   u"racine",
    u"serveur", u"développeur",
};

} // namespace

bool NomEnApposition(std::u16string_view lemme)
{
    // The ending is compared exactly, in small letters: "moteur" passes without being in the
    // table, "motrice" does not.
    return EstDansTable(kNomsEnApposition, lemme) || lemme.ends_with(u"teur");
}

eNombre NombreDeterminant(std::u16string_view mot)
{
    if (EstDansTable(kDeterminantsPluriels, mot))
        return eNombre::Pluriel;
    if (EstDansTable(kDeterminantsSinguliers, mot))
        return eNombre::Singulier;
    // "deux" and the elided "l" are in neither table and end here, so this result does not mean
    // singular.
    return eNombre::Inconnu;
}

} // namespace regles::fr
