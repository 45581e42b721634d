/*
 * Gives the feminine label, full or abbreviated, of a language-of-origin criterion as a
 * ChaineLocalisable in the "Ling" domain. Both public functions hand the identifier to one linear
 * search of a constant table and build their result from the entry found; an identifier that is
 * not in the table yields a default-constructed ChaineLocalisable. The full label goes with one
 * context shared by the whole table, the abbreviation with a context stored in its own entry. The
 * table refers to the identifier constants by address, so they must be built before the first
 * call.
 */
#include "libparlance/constants/ValeursRechercheAvancee.h"

#include "libcorekit/strings/UniChaine.h"

namespace {

// The feminine labels of the languages of origin, in the order of their numbers.
struct EtiquetteFeminineLangueOrigine {
    // Address of the identifier constant, not a copy. An address is known at compile time, which
    // lets the table be constexpr although the UniChaine texts themselves are built by code at
    // load. It is dereferenced only during a search and must not be null.
    UniChaine const *ident;
    char const *etiquette;
    // May be the same text as the full label, as for "basque", "grec" and "arabe"; the context is
    // then the only thing that tells the two localisable strings apart.
    char const *abregee;
    // Spells out the full label inside the context, as in "abréviation de latine (...)" for
    // "lat.". A change to etiquette therefore has to be repeated here, or the context would
    // describe another word.
    char const *contexteAbregee;
};

// Context of every full label. The same words stand in parentheses at the end of each
// contexteAbregee, written out there as part of the literal, so changing this constant does not
// change those.
constexpr char kContexteFemininLangueOrigine[] = "étiquette féminine du critère Langue d’origine";

// A new criterion needs one entry with all four members filled: the search dereferences ident, and
// the public functions pass on the other three untested. The order of entries does not affect the
// result as long as the identifiers differ; if two were equal, the first would hide the second.
// The texts are literals, so the pointers in an entry stay valid as long as the library is loaded.
constexpr EtiquetteFeminineLangueOrigine kEtiquettesFemininesLangueOrigine[] = {
    {&kLangueOrigineInterjection, "interjections", "interj.",
     "abréviation de interjections (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineFrancique, "francique", "franciq.",
     "abréviation de francique (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLanguesAltaiques, "langues altaïques", "lang. alt.",
     "abréviation de langues altaïques (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineAutresLanguesAsiatiques, "autres langues asiatiques", "autr. lang. asiat.",
     "abréviation de autres langues asiatiques (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOriginePortugais, "portugaise", "port.",
     "abréviation de portugaise (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineAllemand, "allemande", "all.",
     "abréviation de allemande (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineNeerlandais, "néerlandaise", "néerl.",
     "abréviation de néerlandaise (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLanguesAmerindiennesDuSud, "langues autochtones d’Amérique du Sud", "lang. amérind. du S.",
     "abréviation de langues autochtones d’Amérique du Sud (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLanguesAustraliennes, "langues australiennes", "lang. austr.",
     "abréviation de langues australiennes (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLanguesIndoIraniennes, "langues indo-iraniennes", "lang. indo-iran.",
     "abréviation de langues indo-iraniennes (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLanguesDravidiennes, "langues dravidiennes", "lang. drav.",
     "abréviation de langues dravidiennes (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLanguesDOil, "langues d’oïl", "lang. oïl",
     "abréviation de langues d’oïl (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineGaulois, "gauloise", "gaul.",
     "abréviation de gauloise (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLatin, "latine", "lat.",
     "abréviation de latine (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLanguesSubsahariennes, "langues subsahariennes", "lang. subsah.",
     "abréviation de langues subsahariennes (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineAnglais, "anglaise", "angl.",
     "abréviation de anglaise (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineAutresLanguesGermaniques, "autres langues germaniques", "autr. lang. germ.",
     "abréviation de autres langues germaniques (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLanguesIsolees, "langues isolées", "lang. isol.",
     "abréviation de langues isolées (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineFrancais, "française", "franç.",
     "abréviation de française (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineBasque, "basque", "basque",
     "abréviation de basque (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineEspagnol, "espagnole", "esp.",
     "abréviation de espagnole (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLanguesArtificielles, "langues artificielles", "lang. artif.",
     "abréviation de langues artificielles (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineGrec, "grec", "grec",
     "abréviation de grec (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLanguesAmerindiennesDuNord, "langues autochtones d’Amérique du Nord", "lang. amérind. du N.",
     "abréviation de langues autochtones d’Amérique du Nord (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLanguesOceaniennes, "langues océaniennes", "lang. océan.",
     "abréviation de langues océaniennes (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLanguesCaucasiennes, "langues caucasiennes", "lang. caucas.",
     "abréviation de langues caucasiennes (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineOnomatopee, "onomatopées", "onom.",
     "abréviation de onomatopées (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineOccitan, "occitane", "occit.",
     "abréviation de occitane (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineNomPropre, "noms propres", "n. pr.",
     "abréviation de noms propres (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLanguesScandinaves, "langues scandinaves", "lang. scand.",
     "abréviation de langues scandinaves (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineChinois, "chinoise", "chin.",
     "abréviation de chinoise (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLanguesSlaves, "langues slaves", "lang. slav.",
     "abréviation de langues slaves (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineJaponais, "japonaise", "jap.",
     "abréviation de japonaise (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineArabe, "arabe", "arabe",
     "abréviation de arabe (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineArpitan, "arpitane", "arpit.",
     "abréviation de arpitane (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineCreolesEtPidgins, "créoles et pidgins", "créol. et pidg.",
     "abréviation de créoles et pidgins (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineCatalan, "catalane", "catal.",
     "abréviation de catalane (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineHebreu, "hébraïque", "hébr.",
     "abréviation de hébraïque (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineItalien, "italienne", "ital.",
     "abréviation de italienne (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineBreton, "bretonne", "bret.",
     "abréviation de bretonne (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineAutresLanguesAfroAsiatiques, "autres langues afro-asiatiques", "autr. lang. afro-asiat.",
     "abréviation de autres langues afro-asiatiques (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineAutresLanguesIndoEuropeennes, "autres langues indo-européennes", "autr. lang. indo-europ.",
     "abréviation de autres langues indo-européennes (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLanguesOuraliennes, "langues ouraliennes", "lang. oural.",
     "abréviation de langues ouraliennes (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineAutresLanguesRomanes, "autres langues romanes", "autr. lang. rom.",
     "abréviation de autres langues romanes (étiquette féminine du critère Langue d’origine)"},
    {&kLangueOrigineLanguesCeltiques, "autres langues celtiques", "autr. lang. celt.",
     "abréviation de autres langues celtiques (étiquette féminine du critère Langue d’origine)"},
};

// Returns a pointer into the constant table, which the caller neither owns nor frees, or null when
// no entry matches. The cost grows with the position of the entry, and an unknown identifier is
// compared with the whole table.
EtiquetteFeminineLangueOrigine const *EtiquetteFeminineLangueOriginePour(UniChaine const &ident)
{
    // The loop variable has to be a reference: its address is returned, and the address of a
    // by-value copy would dangle once the loop ended. The identifiers are compared by value, so a
    // caller's own UniChaine equal to the constant matches too.
    for (EtiquetteFeminineLangueOrigine const &e : kEtiquettesFemininesLangueOrigine)
        if (*e.ident == ident)
            return &e;
    // Null leaves the choice of a fallback to the callers, which both test it before reading a
    // member.
    return nullptr;
}

} // namespace

// For an identifier equal to kLangueOrigineLatin the result is built from "latine", the shared
// context and "Ling".
ChaineLocalisable DonneEtiquetteFemininCritereLangueOrigine(UniChaine const &ident)
{
    EtiquetteFeminineLangueOrigine const *e = EtiquetteFeminineLangueOriginePour(ident);
    // The test guards the dereference: without it an identifier missing from the table would read
    // through a null pointer.
    return e ? ChaineLocalisable(e->etiquette, kContexteFemininLangueOrigine, "Ling") : ChaineLocalisable();
}

// Same path as the full label, but the text and the context both come from the entry. For
// kLangueOrigineLatin that gives "lat." with "abréviation de latine (étiquette féminine du critère
// Langue d’origine)".
ChaineLocalisable DonneEtiquetteAbregeeFemininCritereLangueOrigine(UniChaine const &ident)
{
    EtiquetteFeminineLangueOrigine const *e = EtiquetteFeminineLangueOriginePour(ident);
    // The abbreviation must travel with its own context; with the shared one, "basque" would give
    // exactly the same text, context and domain as the full label.
    return e ? ChaineLocalisable(e->abregee, e->contexteAbregee, "Ling") : ChaineLocalisable();
}
