/*
 * Orders regional varieties, reads characters around a position in a text, and routes conversions
 * to one of two alphabets. The base converter only chooses: it reads the preference at each call
 * and leaves the work to the derived class's virtual functions.
 */
#include "libparlance/personal/Phonetique.h"

#include <utility>

#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace dicophono {

RegionPhonetique::RegionPhonetique(uint8_t bit, nbk::ChaineN identificateur, nbk::ChaineN chaineLongue,
                                   nbk::ChaineN chainePourNote, nbk::ChaineN chaineAutresRegions)
    : bit(bit), identificateur(std::move(identificateur)), chaineLongue(std::move(chaineLongue)),
      chainePourNote(std::move(chainePourNote)), chaineAutresRegions(std::move(chaineAutresRegions))
{
}

bool RegionPhonetique::operator<(RegionPhonetique const &autre) const
{
    if (bit != autre.bit)
        return bit < autre.bit;
    return identificateur < autre.identificateur;
}

bool RegionPhonetique::operator>=(RegionPhonetique const &autre) const
{
    if (bit != autre.bit)
        return bit >= autre.bit;
    // With equal bits, two equal identifiers give true.
    return !(identificateur < autre.identificateur);
}

ContexteTraduction::ContexteTraduction(nbk::ChaineN const &texte, RegionPhonetique const &) : texte(texte) {}

ContexteTraduction::~ContexteTraduction() = default;

char16_t ContexteTraduction::DonneCaracterePrecendant() const
{
    // A position equal to the length also gives 0: in a text of 3 characters, position 2 returns
    // character 1 and position 3 returns 0.
    if (position == 0 || position >= texte.Longueur())
        return 0;
    return texte[position - 1];
}

char16_t ContexteTraduction::DonneNiemeCaractereSuivant(uint64_t n) const
{
    uint64_t const longueur = texte.Longueur();
    // The subtraction avoids position + n, which could wrap for a huge n, and the first test keeps
    // it from going below zero. With length 5 and position 3, n = 1 reads character 4 and n = 2
    // gives 0.
    if (position >= longueur || n >= longueur - position)
        return 0;
    return texte[position + n];
}

ConvertisseurPhonetique::~ConvertisseurPhonetique() = default;


PrefsLingPub const &ConvertisseurPhonetique::DonnePrefs() const
{
    return contexte->DonnePrefs();
}

nbk::ChaineN ConvertisseurPhonetique::ConvertitPhonetiquePref(char16_t c,
                                                              std::shared_ptr<ContexteTraduction> contexteTraduction)
{
    if (static_cast<int32_t>(DonnePrefs().DonneAlphabetPhonetique()) == 2)
        return ConvertitCaractereAPI(c, std::move(contexteTraduction));
    return ConvertitCaractereMaison(c, std::move(contexteTraduction));
}

nbk::ChaineN ConvertisseurPhonetique::ConvertitPhonetiquePref(nbk::ChaineN const &transcription)
{
    if (static_cast<int32_t>(DonnePrefs().DonneAlphabetPhonetique()) == 2)
        return ConvertitAPI(transcription);
    return ConvertitMaison(transcription);
}

} // namespace dicophono
