/*
 * Defines the article's texts from the shared list, then turns numeric kinds into their XML names
 * and prepares the page's options for the engine. The four naming functions share one
 * bounds-checked lookup and differ only in their table. The option functions treat an unknown or
 * empty value as not given, so the page's map needs no checking beforehand.
 */
#include "libparlance/constants/VocabulaireMultiMots.h"

#include "libparlance/constants/AffichageRechercheAvancee.h"

namespace xmlmm {

#define GABARIT(nom, texte) UniChaine const nom(texte, -1, TagStatique{});
#define TEXTE(nom, texte) UniChaine const nom(texte, -1, TagStatique{});
#include "libparlance/constants/VocabulaireMultiMots.inc"
#undef GABARIT
#undef TEXTE

namespace {

// Returned by reference for a value that has no name, so it has to outlive the callers, as a
// static does.
UniChaine const kVide;
UniChaine const kMot(u"mot", -1, TagStatique{});
UniChaine const kSynonyme(u"synonyme", -1, TagStatique{});
UniChaine const kLocution(u"locution", -1, TagStatique{});
UniChaine const kLocutionFautive(u"locution_fautive", -1, TagStatique{});
UniChaine const kDefinition(u"definition", -1, TagStatique{});
UniChaine const kDefinitionLocutionFautive(u"definition_locution_fautive", -1, TagStatique{});
UniChaine const kCombi(u"combi", -1, TagStatique{});
UniChaine const kTraduction(u"traduction", -1, TagStatique{});
UniChaine const kHyperonyme(u"hyperonyme", -1, TagStatique{});
UniChaine const kHyponyme(u"hyponyme", -1, TagStatique{});
UniChaine const kAntonyme(u"antonyme", -1, TagStatique{});
UniChaine const kTraductionLoc(u"traductionLoc", -1, TagStatique{});
UniChaine const kTraductionCombi(u"traductionCombi", -1, TagStatique{});
UniChaine const kAnalogie(u"analogie", -1, TagStatique{});

// Index 0 is never a kind.
UniChaine const *const kTypesElement[] = {nullptr,     &kMot,        &kSynonyme,  &kLocution,
                                          &kLocutionFautive, &kDefinition, &kDefinition, &kDefinition,
                                          &kDefinitionLocutionFautive, &kCombi, &kTraduction};
// Codes 5 and 6 keep distinct names for the translation of a locution and of a co-occurrence.
UniChaine const *const kSousTypesElement[] = {nullptr,    &kSynonyme,     &kHyperonyme,     &kHyponyme,
                                              &kAntonyme, &kTraductionLoc, &kTraductionCombi};
// The order is not that of the element types: 2 is "definition" here and "synonyme" there, so a
// code must be read with the table of its own enumeration.
UniChaine const *const kTypesListe[] = {nullptr,    &kMot,      &kDefinition, &kLocution,
                                        &kSynonyme, &kAnalogie, &kCombi,      &kTraduction};
// Unlike the element sub-types, codes 5 and 6 share the single name "traduction".
UniChaine const *const kSousTypesListe[] = {nullptr,    &kSynonyme,   &kHyperonyme, &kHyponyme,
                                            &kAntonyme, &kTraduction, &kTraduction};

// N is deduced from the table, so a name added at its end widens the accepted range by itself.
template <std::size_t N>
UniChaine const &Nom(UniChaine const *const (&table)[N], int32_t valeur)
{
    // Starting at 1 keeps the null slot 0 from being dereferenced, and testing the sign first
    // keeps a negative value from the unsigned cast. With the 11 slots of the element types, 10
    // gives "traduction" and 11 the empty text.
    if (valeur < 1 || static_cast<std::size_t>(valeur) >= N)
        return kVide;
    return *table[valeur];
}

} // namespace

UniChaine const &CstPourTypeElement(eTypeElementMultiMots type)
{
    return Nom(kTypesElement, type);
}

UniChaine const &CstPourSousTypeElement(eSousTypeElementMultiMots sousType)
{
    return Nom(kSousTypesElement, sousType);
}

UniChaine const &CstPourTypeListe(eTypeListeMultiMots type)
{
    return Nom(kTypesListe, type);
}

UniChaine const &CstPourSousTypeListe(eSousTypeListeMultiMots sousType)
{
    return Nom(kSousTypesListe, sousType);
}

TriMultiMots LisTriMultiMots(TableOptionsMultiMots const &options)
{
    TriMultiMots r;
    UniChaine const &tri = options.ValeurPour(kOptionTriAppliquay);
    // Only the two other known sorts pass; an absent or unknown text becomes relevance.
    r.tri = tri == kTriCategorie || tri == kTriAlphabetique ? tri : kTriPertinence;
    UniChaine const &ordre = options.ValeurPour(kOptionOrdreTri);
    if (ordre == kOrdreCroissant || ordre == kOrdreDecroissant)
        r.ordre = ordre;
    else
        r.ordre = r.tri == kTriPertinence ? kOrdreDecroissant : kOrdreCroissant;
    return r;
}

TableOptionsMultiMots CopieOptionsMultiMots(TableOptionsMultiMots const &page)
{
    TableOptionsMultiMots r;
    // Only these five keys are copied; the sort and its order are not among them and are read by
    // LisTriMultiMots.
    for (UniChaine const *cle : {&kOptionMotsTrouves, &kOptionTypeDeResultats, &kOptionAfficherTrad,
                                 &kOptionAffichageRAMasquerColonne, &kOptionAffichageRAForcerEntete}) {
        UniChaine const &valeur = page.ValeurPour(*cle);
        if (!valeur.EstVide())
            r.Insere(*cle, valeur);
    }
    return r;
}

// Takes its own copy, so the caller's text is unchanged. "Le chat" becomes "Le chat…", while
// "etc." and "suite..." stay as they are because only the last character is tested.
UniChaine TermineResumeFrancais(UniChaine resume)
{
    // This reference views the text that the append below modifies, so it must not be read after
    // it.
    std::u16string const &t = resume.Texte();
    if (!t.empty() && t.back() != u'.' && t.back() != u'\u2026')
        resume += UniChaine(u"\u2026");
    return resume;
}

} // namespace xmlmm
