/*
 * Turns plain values into pieces of article XML, anchor names and audio paths. The static
 * functions work from their arguments alone and keep no state between calls, so their order is
 * free; IdentifiantOuvrage alone reads the generator, through its page type. The element texts and
 * patterns come from xmldef, so a changed placeholder there needs the same change in the arguments
 * of the Format call here.
 */
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"

#include <algorithm>
#include <set>

#include "libparlance/constants/VocabulaireDefinitions.h"

UniChaine const XMLGenerateurDefinitionsImpl::kNomAncreLocutionsFautives("LocutionsFautives", UniChaine::kCodageUTF8,
                                                                          -1);
// Must stay the same text as NomAncrePremierSurlignement() returns, since both name one anchor.
UniChaine const XMLGenerateurDefinitionsImpl::kNomAncrePremierSurlignement("PremierSurlignement",
                                                                            UniChaine::kCodageUTF8, -1);

namespace {

// Roman numerals of a positive number (centuries: small numbers).
UniChaine Romain(int n)
{
    struct Chiffre {
        int valeur;
        char16_t const *texte;
    };
    static constexpr Chiffre kChiffres[] = {{1000, u"M"}, {900, u"CM"}, {500, u"D"}, {400, u"CD"}, {100, u"C"},
                                            {90, u"XC"},  {50, u"L"},   {40, u"XL"}, {10, u"X"},   {9, u"IX"},
                                            {5, u"V"},    {4, u"IV"},   {1, u"I"}};
    UniChaine r;
    // Greedy subtraction needs the table in descending order with the subtractive pairs in their
    // places: 14 takes X, then IV. Zero or a negative number gives an empty text.
    for (Chiffre const &c : kChiffres)
        for (; n >= c.valeur; n -= c.valeur)
            r.AjouteFin(c.texte);
    return r;
}

} // namespace

UniChaine XMLGenerateurDefinitionsImpl::GenereXMLPremiereAttestation(int siecle, bool interfaceFrancaise)
{
    if (siecle <= 0)
        return {};
    // A century before the 9th becomes the start of its own line, at position 0; 12 starts from 9
    // and lands at 3 / 12, that is 25. As debut never exceeds 9, the divisor below is at least 12.
    int const debut = std::min(siecle, 9);
    int const fin = 21;
    UniChaine const debutRomain = Romain(debut);
    UniChaine const siecleRomain = Romain(siecle);
    UniChaine const finRomain = Romain(fin);
    UniChaine const siecleInterface =
        interfaceFrancaise ? siecleRomain : UniChaine::DepuisNombre(siecle, 10, 0, false, false);
    // Single precision, as the time line has always been placed.
    int const position =
        static_cast<int>(static_cast<float>(siecle - debut) / static_cast<float>(fin - debut) * 100.0f);
    UniChaine xml;
    xml.Format(xmldef::kPremiereAttestation, debut, &debutRomain, siecle, &siecleRomain, &siecleInterface, fin,
               &finRomain, position);
    return xml;
}

UniChaine XMLGenerateurDefinitionsImpl::ReecritTexteRemarque(UniChaine texte, bool formeLongue)
{
    using namespace xmldef;
    if (formeLongue) {
        texte.Remplace(kEtiquetteInsecableDeuxPoints, kEtiquetteInsecableDeuxPointsLong);
        texte.Remplace(kEtiquetteInsecableDeuxPointsEspace, kEtiquetteInsecableDeuxPointsEspaceLong);
        texte.Remplace(kEtiquetteDeuxPointsEspace, kEtiquetteDeuxPointsEspaceLong);
        texte.Remplace(kPlus, kPlusLong);
    }
    // Only the label's end opens the content: one "<contenu_remarque>", one closing.
    unsigned int position = 0;
    if (texte.Contient(kFinEtiquetteSeule, &position, 0u)) {
        texte.Remplace(static_cast<int>(position), kFinEtiquetteSeule.Longueur(), kFinEtiquetteContenuRemarque);
        texte.AjouteFin(kFinContenuRemarque);
    }
    // Applied with or without a label, unlike the wrapping above.
    texte.Remplace(kPointLienConjugaison, kPointLienConjugaisonLong);
    texte.Remplace(kPointItaliqueLienConjugaison, kPointItaliqueLienConjugaisonLong);
    return texte;
}

UniChaine XMLGenerateurDefinitionsImpl::InsereNowrap(UniChaine const &titre)
{
    unsigned int position = 0;
    // The last space of a marked-up title could lie inside a tag, and inserting there would break
    // it. The position found is not used.
    if (titre.EstVide() || titre.Contient(u'<', &position, 0u) || titre.Contient(u'>', &position, 0u))
        return titre;
    // Staying at -1 means no space, so the whole title is wrapped. For "mot à mot" the last space
    // is at 5 and the opening goes in at 6, before the second "mot".
    int espace = -1;
    titre.TrouveDernier(u' ', &espace);
    UniChaine r = titre.Insere(espace < 0 ? 0 : espace + 1, xmldef::kDebutNowrap);
    r.AjouteFin(xmldef::kFinNowrap);
    return r;
}

bool XMLGenerateurDefinitionsImpl::DonneEtiquetteDeterminantItalique(UniChaine const &definition,
                                                                     UniChaine *etiquette)
{
    static UniChaine const kFinItalique(u"</i>");
    // The first determiner that matches decides: without a closing tag after it the search ends
    // with false, and *etiquette is left untouched.
    for (UniChaine const &determinant : xmldef::kDeterminantsItaliques) {
        if (!definition.CommencePar(determinant))
            continue;
        unsigned int fin = 0;
        // Searching from the determiner's end keeps the length below from going negative. In "Le
        // <i>chat</i>" the determiner has 6 characters and the closing tag is at 10, so 4
        // characters are taken.
        if (!definition.Contient(kFinItalique, &fin, static_cast<unsigned int>(determinant.Longueur())))
            return false;
        *etiquette = definition.SousChaine(determinant.Longueur(), static_cast<int>(fin) - determinant.Longueur());
        return true;
    }
    return false;
}

UniChaine XMLGenerateurDefinitionsImpl::DonneFichierAudioFormeCanonique(UniChaine const &dossier,
                                                                        UniChaine nomFichier,
                                                                        UniChaine const &attributs, bool pronominal,
                                                                        bool censure)
{
    if (censure || nomFichier.EstVide())
        return {};
    unsigned int souligne = 0;
    // A name without an underscore, or with nothing after its first one, keeps its spelling and
    // still gets a path.
    if (pronominal && nomFichier.Contient(u'_', &souligne, 0u) &&
        static_cast<int>(souligne) + 1 < nomFichier.Longueur()) {
        char16_t const premier = nomFichier[0];
        // The comparison is exact: "se " needs its trailing space and the elided form the
        // typographic apostrophe. Any other attribute leaves the name as received.
        if (attributs == UniChaine(u"se ")) {
            nomFichier.Insere(static_cast<int>(souligne) + 1, UniChaine(u"se0__"));
            nomFichier.Remplace(0, 2, UniChaine(u"se"));
        } else if (attributs == UniChaine(u"s\u2019")) {
            nomFichier.Insere(static_cast<int>(souligne) + 1, UniChaine(u"s"));
            nomFichier.Remplace(0, 2, UniChaine(u"s").AjouteFin(premier));
        }
    }
    UniChaine chemin;
    chemin.Format(xmldef::kCheminFichierAudio, &dossier, &nomFichier);
    return chemin;
}

UniChaine XMLGenerateurDefinitionsImpl::GenereXMLBullePhonetique(std::vector<PrononciationBulle> const &prononciations)
{
    using namespace xmldef;
    UniChaine xml(kDebutListePhonetique);
    // Keyed by the audio path, not the transcription: of two pronunciations sharing a recording,
    // the first in the list is written and the other's transcription is dropped.
    std::set<UniChaine> ecrits;
    for (PrononciationBulle const &p : prononciations) {
        UniChaine fichier;
        fichier.Format(kCheminFichierAudio, &p.dossier, &p.fichier);
        if (!ecrits.insert(fichier).second)
            continue;
        xml += UniChaine().Format(kDebutPhonetique, 0, &fichier);
        xml += kDebutPrononciationChaine;
        xml += UniChaine().Format(kDebutPhon, p.notationMaison ? 1 : 0);
        // Appended unescaped so that its highlight tags survive; the caller must supply
        // well-formed markup.
        xml += p.transcription;
        xml += kFinPhon;
        xml += kFinPrononciationChaine;
        xml += kFinPhonetique;
    }
    xml += kFinListePhonetique;
    return xml;
}

UniChaine const &XMLGenerateurDefinitionsImpl::DonneDebutFrequencesVariantes(bool avecFrequences, bool avecMarques)
{
    // Frequencies take precedence: avecMarques matters only when they are absent.
    if (avecFrequences)
        return xmldef::kDebutFrequencesVariantes;
    return avecMarques ? xmldef::kDebutFrequencesVariantesSansFreqAvecMarque : xmldef::kDebutFrequencesVariantesSansFreq;
}

UniChaine XMLGenerateurDefinitionsImpl::IdentifiantOuvrage() const
{
    return TypePage() == kPageSansIdentifiant ? UniChaine() : UniChaine(u"def");
}
