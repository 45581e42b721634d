#include "libparlance/constants/OptionsRechercheDico.h"

#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/strings/UniChaine.h"

namespace rdico {

namespace {

bool Actif(TableOptionsRecherche const &options, UniChaine const &cle)
{
    return options.ValeurPour(cle) != 0;
}

uint32_t BitsCommuns(TableOptionsRecherche const &options)
{
    uint32_t bits = 0;
    if (Actif(options, MalgrayLigature))
        bits |= 1;
    if (Actif(options, MalgrayAccent))
        bits |= 2;
    if (Actif(options, MalgrayCasse))
        bits |= 4;
    if (Actif(options, MalgrayVariante))
        bits |= 8;
    if (Actif(options, AccepteNonAlpha))
        bits |= 128;
    if (Actif(options, LimiteTemps))
        bits |= 256;
    if (Actif(options, AnalyseDePhrase))
        bits |= 1024;
    return bits;
}

} // namespace

eLangue LanguePourIdentDico(nbk::ChaineN const &identDico)
{
    if (identDico == kIdentDicoQuorvelFR)
        return static_cast<eLangue>(1);
    if (identDico == kIdentDicoQuorvelAN)
        return static_cast<eLangue>(2);
    return static_cast<eLangue>(0);
}

uint32_t OptionsAutomate(TableOptionsRecherche const &options)
{
    uint32_t bits = BitsCommuns(options);
    if (Actif(options, RechercheParPrefixe))
        bits |= 512;
    if (Actif(options, FFG))
        bits |= 2048;
    return bits;
}

uint32_t OptionsAutomateDicoPerso(TableOptionsRecherche const &options)
{
    uint32_t bits = BitsCommuns(options);
    if (Actif(options, ModePrefixe))
        bits |= 512;
    return bits;
}

nbk::OptionRechercheAutomate OptionsAutomatePlus(TableOptionsRecherche const &options)
{
    using O = nbk::OptionRechercheAutomate;
    nbk::OptionRechercheAutomate o;
    o.drapeaux = OptionsAutomate(options);
    auto compte = [&](UniChaine const &cle, uint32_t decalage) {
        o.compteurs |= static_cast<uint32_t>(options.ValeurPour(cle) & 0x3F) << decalage;
    };
    compte(NbDeCaracteresAEnleverOptionnel, O::kDecalageSauter);
    compte(NbDeCaracteresAAjouterObligatoire, O::kDecalageAjouter);
    compte(NbDeCaracteresAAjouterOptionnel, O::kDecalagePeutAjouter);
    compte(NbDeConsonnesAAjouterObligatoire, O::kDecalageConsonnes);
    compte(NbDeVoyellesAAjouterObligatoire, O::kDecalageVoyelles);
    return o;
}

eTypeDico TypeDicoSelonOptionsRechercheDico(TableOptionsRecherche const &options, eTypeDico defaut)
{
    if (Actif(options, RechercheAAvancee))
        return eTypeDico::kRechercheAvancee;
    if (Actif(options, RechercheALaFrappe))
        return eTypeDico::kRechercheALaFrappe;
    if (Actif(options, RechercheDictionnaire))
        return eTypeDico::kRechercheDictionnaire;
    if (Actif(options, RechercheCorrecteur))
        return eTypeDico::kRechercheCorrecteur;
    if (Actif(options, RechercheMultimot))
        return eTypeDico::kRechercheMultimot;
    return defaut;
}

} // namespace rdico
