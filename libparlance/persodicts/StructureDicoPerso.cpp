/*
 * Keeps the fixed vocabulary of exported dictionary entries and translates between its numbers and
 * its texts. The name tables are initialised at compile time and read by short linear searches,
 * some of which return references into static storage, so those results stay valid without being
 * copied. A number or text without a match yields the null string or 0, not an error. The gender
 * and number tests compare an entry's sorted inflection types with one fixed set.
 */
#include "libparlance/persodicts/StructureDicoPerso.h"

#include <algorithm>
#include <array>

#include "libparlance/engine/ContextePerso.h"

namespace rdico {

#define TEXTE_STATIQUE(nom, texte) constinit nbk::ChaineN const nom(texte, TagStatique{})
#define CN(texte) nbk::ChaineN(texte, TagStatique{})

// The texts repeat those of kNomsPropres in StructuresDicosPerso.cpp, so a name changed here must
// change there too, or the two tables disagree. Rows are not in numeric order: 649 stands before
// 642.
constinit NomsAttributDicoPerso const kAttributsNomsPropres[kNbAttributsNomsPropres] = {
    {601, CN(u"Famille"), CN(u"LastName")},
    {611, CN(u"Prenom"), CN(u"FirstName")},
    {621, CN(u"Compagnie"), CN(u"Company")},
    {631, CN(u"Marque"), CN(u"Brand")},
    {641, CN(u"Lieu"), CN(u"Place")},
    {649, CN(u"BatimentOuEdifice"), CN(u"Building")},
    {642, CN(u"VoieDeCirculation"), CN(u"Street")},
    {643, CN(u"Ville"), CN(u"Town")},
    {644, CN(u"Ile"), CN(u"Island")},
    {645, CN(u"Region"), CN(u"Region")},
    {647, CN(u"CoursDeau"), CN(u"CourseOfWater")},
    {646, CN(u"CorpsCeleste"), CN(u"CelestialBody")},
    {651, CN(u"Habitant"), CN(u"Demonym")},
    {652, CN(u"Langue"), CN(u"Language")},
    {662, CN(u"TitreOeuvre"), CN(u"TitleOfAWork")},
    {671, CN(u"Autre"), CN(u"Other")},
};

constinit NomsAttributDicoPerso const kAttributsAcronymes[kNbAttributsAcronymes] = {
    {701, CN(u"Compagnie"), CN(u"Company")},
    {711, CN(u"Chose"), CN(u"Thing")},
    {712, CN(u"NonComptable"), CN(u"Uncountable")},
    {713, CN(u"Diplome"), CN(u"Diploma")},
    {721, CN(u"Personne"), CN(u"Person")},
    {722, CN(u"FonctionSociale"), CN(u"Profession")},
};

TEXTE_STATIQUE(kNePasUtiliserPourAnalyse, u"NePasUtiliserPourAnalyse");
TEXTE_STATIQUE(kPourAnalyseSeulement, u"PourAnalyseSeulement");

TEXTE_STATIQUE(kTagGroupeFlexions, u"flexions");
// The slot number is the inflection type, so the empty text at 0 keeps "ms" at 1 and "fp" at 4.
constinit nbk::ChaineN const kTagsFlexions[5] = {CN(u""), CN(u"ms"), CN(u"mp"), CN(u"fs"), CN(u"fp")};

constinit CategExporteeDicoPerso const kCategsExportees[kNbCategsExportees] = {
    {6, {CN(u""), CN(u"NP"), CN(u"PN"), CN(u"")}},
    {7, {CN(u""), CN(u"Acronyme"), CN(u"Acronym"), CN(u"")}},
};

constinit nbk::ChaineN const kChaineVideDicoPerso;
InfoGlossaireDicoPerso const kInfoGlossaireVide{};
std::shared_ptr<InfoFormeDicoPerso> const kInfoFormeDicoPersoVide;
std::shared_ptr<InfoFormeCanoniqueDicoPerso> const kInfoFormeCanoniqueDicoPersoVide;

TEXTE_STATIQUE(kSuffixeAffixe, u"-");
TEXTE_STATIQUE(kSeparateurLignesErr, u"\n");
UniChaine const kCleOperateur("Operateur", UniChaine::kCodageUTF8);
UniChaine const kCleOptionsRecherche("OptionsRecherche", UniChaine::kCodageUTF8);
UniChaine const kCleResultatAttendu("ResultatAttendu", UniChaine::kCodageUTF8);

namespace {

uint8_t const kAmbigenre[] = {1, 2, 3, 4};
uint8_t const kFeminin[] = {3, 4};
uint8_t const kMasculin[] = {1, 2};
uint8_t const kPluriel[] = {2, 4};
uint8_t const kSingulier[] = {1, 3};

// The four-iterator std::equal also compares lengths: {1, 2} equals kMasculin, but {1}, {2, 1} and
// {1, 1, 2} do not. Types must therefore arrive sorted and without duplicates.
bool EstEnsemble(std::span<uint8_t const> types, std::span<uint8_t const> ensemble)
{
    return std::equal(types.begin(), types.end(), ensemble.begin(), ensemble.end());
}

eLangue LangueInterface(ContextePerso const &contexte)
{
    return contexte.DonneLocale().Langue();
}

} // namespace

uint32_t MasqueLangue(eLangue langue)
{
    // The range is tested before the shift, because shifting by a negative count or by 32 and more
    // is undefined. Code 1 gives 2, code 2 gives 4.
    int const code = static_cast<int>(langue);
    return code > 0 && code < 32 ? 1u << code : 0u;
}

nbk::ChaineN const &TagFlexion(int type)
{
    return type >= 1 && type <= 4 ? kTagsFlexions[type] : nbk::kChaineNNulle;
}

int TypeFlexionSelonTag(std::u16string_view tag)
{
    // Slot 0 is left out, so 0 can stand for no match. The tag "fs" fails at 1 and 2 and returns
    // 3.
    for (int type = 1; type <= 4; ++type)
        if (kTagsFlexions[type].Prete() == tag)
            return type;
    return 0;
}

bool EstAmbigenre(std::span<uint8_t const> typesTries)
{
    return EstEnsemble(typesTries, kAmbigenre);
}

bool EstFeminin(std::span<uint8_t const> typesTries)
{
    return EstEnsemble(typesTries, kFeminin);
}

bool EstMasculin(std::span<uint8_t const> typesTries)
{
    return EstEnsemble(typesTries, kMasculin);
}

bool EstPluriel(std::span<uint8_t const> typesTries)
{
    return EstEnsemble(typesTries, kPluriel);
}

bool EstSingulier(std::span<uint8_t const> typesTries)
{
    return EstEnsemble(typesTries, kSingulier);
}

nbk::ChaineN const &DonneChaineExportationSelonCategDicoPerso(eLangue langueInterface, int32_t categ)
{
    int const code = static_cast<int>(langueInterface);
    // Category 7 with language code 2 gives "Acronym". Codes 0 and 3 reach the record's own empty
    // text, while a code outside 0 to 3 must not index the array and gets the null string.
    for (CategExporteeDicoPerso const &record : kCategsExportees)
        if (record.categ == categ)
            return code >= 0 && code < 4 ? record.noms[code] : nbk::kChaineNNulle;
    return nbk::kChaineNNulle;
}

nbk::ChaineN const &DonneChaineExportationSelonCategDicoPerso(ContextePerso const &contexte, int32_t categ)
{
    return DonneChaineExportationSelonCategDicoPerso(LangueInterface(contexte), categ);
}

int32_t DonneCategSelonChaine(nbk::ChaineN const &texte)
{
    if (texte.EstVide())
        return 0;
    // Empty slots are skipped, and a name of either language is accepted whatever the interface
    // language: "NP" and "PN" both give 6.
    for (CategExporteeDicoPerso const &record : kCategsExportees)
        for (nbk::ChaineN const &nom : record.noms)
            if (!nom.EstVide() && nom.Egal(texte, nbk::ChaineN::kMalgrayRien))
                return record.categ;
    return 0;
}

bool CategValideSelonChaine(nbk::ChaineN const &texte)
{
    return DonneCategSelonChaine(texte) != 0;
}

nbk::ChaineN FormeAvecAffixes(nbk::ChaineN const &forme, int32_t typeEntree, int &avant, int &ajout)
{
    avant = 0;
    ajout = 0;
    if (typeEntree != kTypeEntreeAffixe)
        return forme;
    // From here the entry is an affix: the form "anti" becomes "anti-", and ajout reports the one
    // character added.
    ajout = 1;
    nbk::ChaineN resultat(forme);
    resultat.AjouteFin(kSuffixeAffixe);
    return resultat;
}

} // namespace rdico
