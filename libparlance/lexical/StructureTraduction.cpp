/*
 * Writes, reads and compares translation records, and answers questions about their content.
 * BitsSerialisation derives the presence flags from the current fields; Ecris writes them first,
 * and Lis uses the flags it reads to decide which fields follow, so both must go through the
 * fields in the same order. The languages and the string code come from the derived class.
 * Censorship and mark statistics look at the display marks, which the record does not carry, so
 * they reflect only what display preparation has added.
 */
#include "libparlance/lexical/StructureTraduction.h"

#include <algorithm>
#include <string>
#include <utility>

#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/lexicon/CodeHuffman.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/LectureListes_p.h"

// The list and the strings are taken by value and moved into place. Inside the initialisers'
// parentheses each name means the parameter, not the member.
StructureTraduction::StructureTraduction(nbk::ListeC<uint16_t> marquesCibles, Chaines chaines, uint32_t sensCible,
                                         uint32_t noMotCible, uint8_t noSensRACible, uint8_t booleens,
                                         uint8_t typeForme)
    : marquesCibles(std::move(marquesCibles)), chaines(std::move(chaines)), sensCible(sensCible),
      noMotCible(noMotCible), noSensRACible(noSensRACible), booleens(booleens), typeForme(typeForme)
{
}

StructureTraduction::~StructureTraduction() = default;

namespace {

// Strings that share a flag are written together, even if one of them is empty, because the reader
// expects the whole group.
void EcrisSi(nbk::CodeHuffmanUniChaine &code, nbk::FluxSortie &sortie, uint16_t bits, uint16_t bit,
             std::initializer_list<nbk::ChaineN const *> chaines)
{
    if (bits & bit)
        for (nbk::ChaineN const *chaine : chaines)
            code.EncodeTouteLaChaineAvecLongueur(*chaine, sortie);
}

// When the flag is clear nothing is consumed from the stream and the strings stay as they were.
void LisSi(nbk::CodeHuffmanUniChaine const &code, nbk::FluxEntree &entree, uint16_t bits, uint16_t bit,
           std::initializer_list<nbk::ChaineN *> chaines)
{
    if (bits & bit)
        for (nbk::ChaineN *chaine : chaines)
            lecturelistes::LisChaineCodee(code, entree, *chaine);
}


} // namespace

// Flags are computed from the content at each call, never stored. A translation with only a form
// and form type 2 gives 0x008 | 0x800 = 0x808.
uint16_t StructureTraduction::BitsSerialisation() const
{
    uint16_t bits = 0;
    auto si = [&bits](bool condition, uint16_t bit) {
        if (condition)
            bits |= bit;
    };
    si(!chaines.formulation.EstVide(), kSerFormulation);
    si(!chaines.contexte.EstVide(), kSerContexte);
    si(!chaines.prefixe.EstVide(), kSerPrefixe);
    si(!chaines.forme.EstVide(), kSerForme);
    si(!chaines.suffixe.EstVide(), kSerSuffixe);
    si(booleens != 0, kSerBooleens);
    si(!marquesCibles.EstVide(), kSerMarques);
    // One non-empty string is enough to set the flag of the pair; the other then travels as an
    // empty string.
    si(!chaines.contexteGrammaticalCible.EstVide() || !chaines.exempleGrammaticalCible.EstVide(),
       kSerGrammaticalCible);
    si(!chaines.contexteGrammaticalSource.EstVide() || !chaines.exempleGrammaticalSource.EstVide(),
       kSerGrammaticalSource);
    si(!chaines.sujet.EstVide(), kSerSujet);
    si(!chaines.objet.EstVide(), kSerObjet);
    si(typeForme != 0, kSerTypeForme);
    return bits;
}

uint64_t StructureTraduction::Ecris(nbk::FluxSortie &sortie) const
{
    nbk::CodeHuffmanUniChaine &code = DonneCode();
    uint16_t const bits = BitsSerialisation();
    // The flags open the record, so the position returned by this write is the one handed back to
    // the caller.
    uint64_t const debut = nbk::Serialiseur<unsigned short>::Ecris(sortie, bits);
    // These three numbers have no flag and are written even when they are 0.
    nbk::SerialiseurVarElias::Ecris(sortie, sensCible);
    nbk::SerialiseurVarElias::Ecris(sortie, noMotCible);
    nbk::Serialiseur<unsigned char>::Ecris(sortie, noSensRACible);
    EcrisSi(code, sortie, bits, kSerFormulation, {&chaines.formulation});
    EcrisSi(code, sortie, bits, kSerContexte, {&chaines.contexte});
    // The stream order is not the numeric order of the flags: 0x100 comes before 0x080 here, and
    // 0x040 before 0x020 below. Reordering these calls would make existing records unreadable.
    EcrisSi(code, sortie, bits, kSerGrammaticalSource,
            {&chaines.contexteGrammaticalSource, &chaines.exempleGrammaticalSource});
    EcrisSi(code, sortie, bits, kSerGrammaticalCible,
            {&chaines.contexteGrammaticalCible, &chaines.exempleGrammaticalCible});
    EcrisSi(code, sortie, bits, kSerPrefixe, {&chaines.prefixe});
    EcrisSi(code, sortie, bits, kSerForme, {&chaines.forme});
    EcrisSi(code, sortie, bits, kSerSuffixe, {&chaines.suffixe});
    EcrisSi(code, sortie, bits, kSerSujet, {&chaines.sujet});
    EcrisSi(code, sortie, bits, kSerObjet, {&chaines.objet});
    if (bits & kSerMarques)
        lecturelistes::EcrisListe(sortie, marquesCibles);
    if (bits & kSerBooleens)
        nbk::Serialiseur<unsigned char>::Ecris(sortie, booleens);
    if (bits & kSerTypeForme)
        nbk::Serialiseur<unsigned char>::Ecris(sortie, typeForme);
    return debut;
}

// Absent fields are not reset, so reading into an object already filled would mix old values with
// the new record; start from a newly constructed one. The display members are not touched.
void StructureTraduction::Lis(nbk::FluxEntree &entree)
{
    nbk::CodeHuffmanUniChaine const &code = DonneCode();
    uint16_t bits = 0;
    nbk::Serialiseur<unsigned short>::Lis(entree, &bits);
    nbk::SerialiseurVarElias::Lis(entree, &sensCible);
    nbk::SerialiseurVarElias::Lis(entree, &noMotCible);
    nbk::Serialiseur<unsigned char>::Lis(entree, &noSensRACible);
    LisSi(code, entree, bits, kSerFormulation, {&chaines.formulation});
    LisSi(code, entree, bits, kSerContexte, {&chaines.contexte});
    LisSi(code, entree, bits, kSerGrammaticalSource,
          {&chaines.contexteGrammaticalSource, &chaines.exempleGrammaticalSource});
    LisSi(code, entree, bits, kSerGrammaticalCible,
          {&chaines.contexteGrammaticalCible, &chaines.exempleGrammaticalCible});
    LisSi(code, entree, bits, kSerPrefixe, {&chaines.prefixe});
    LisSi(code, entree, bits, kSerForme, {&chaines.forme});
    LisSi(code, entree, bits, kSerSuffixe, {&chaines.suffixe});
    LisSi(code, entree, bits, kSerSujet, {&chaines.sujet});
    LisSi(code, entree, bits, kSerObjet, {&chaines.objet});
    if (bits & kSerMarques)
        lecturelistes::LisListe(entree, marquesCibles);
    if (bits & kSerBooleens)
        nbk::Serialiseur<unsigned char>::Lis(entree, &booleens);
    if (bits & kSerTypeForme)
        nbk::Serialiseur<unsigned char>::Lis(entree, &typeForme);
}

// Strings are compared piece by piece, not as the complete form: prefix "a" with form "b" differs
// from an empty prefix with form "ab", though both show "ab".
bool StructureTraduction::EstQuasiEquivalent(StructureTraduction const &a) const
{
    Chaines const &c = chaines;
    Chaines const &d = a.chaines;
    return noMotCible == a.noMotCible && c.formulation == d.formulation && c.contexte == d.contexte &&
           c.contexteGrammaticalCible == d.contexteGrammaticalCible &&
           c.exempleGrammaticalCible == d.exempleGrammaticalCible && c.prefixe == d.prefixe && c.forme == d.forme &&
           c.suffixe == d.suffixe && c.sujet == d.sujet && c.objet == d.objet && booleens == a.booleens &&
           typeForme == a.typeForme;
}

bool StructureTraduction::EstEquivalent(StructureTraduction const &autre) const
{
    // The qualified name bypasses virtual dispatch, so a derived class that overrides the quasi
    // comparison does not change this one.
    return marquesCibles == autre.marquesCibles && StructureTraduction::EstQuasiEquivalent(autre);
}

nbk::ChaineN StructureTraduction::FormeComplete() const
{
    // Works on a copy of the prefix, leaving the record intact. No separator is inserted, so any
    // space must already be in the parts: "to " and "run" give "to run".
    nbk::ChaineN forme(chaines.prefixe);
    forme += chaines.forme;
    forme += chaines.suffixe;
    return forme;
}

// Mark codes alone do not count: until display marks have been filled in, the answer is false.
bool StructureTraduction::EstCensuree() const
{
    for (auto const &marque : marquesAffichage)
        if (marque.censure)
            return true;
    return false;
}

bool StructureTraduction::PeutAfficherSelonPrefs(PreferencesDefinition const &, PreferencesOuvrage const &ouvrage) const
{
    return !(ouvrage.Contient(PreferencesOuvrage::kContenuFiltre) && EstCensuree());
}

// Grammatical strings, subject and object are left out of the text length. A form of 5 units and a
// context of 7, with two marks of 3 and 4, give text length 12, mark length 7 and 2 marks.
StructureTraduction::Statistiques StructureTraduction::DonneStatistiques(uint32_t valeur) const
{
    Statistiques s;
    for (nbk::ChaineN const *c : {&chaines.formulation, &chaines.contexte, &chaines.prefixe, &chaines.forme,
                                  &chaines.suffixe})
        s.longueurTextes += static_cast<int32_t>(c->Longueur());
    s.nbTraductions = 1;
    for (auto const &marque : marquesAffichage)
        s.longueurMarques += static_cast<int32_t>(marque.texte.Longueur());
    s.nbMarques = static_cast<int32_t>(marquesAffichage.size());
    s.valeur = valeur;
    return s;
}

// A formulation, context, prefix, suffix or mark alone is not enough.
bool StructureTraduction::AContenuAffichable() const
{
    return noMotCible != 0 || !chaines.forme.EstVide() || !chaines.contexteGrammaticalCible.EstVide();
}

std::unique_ptr<InterfaceRovavo_MotResultat> StructureTraduction::MotResultat(InterfaceRovavoImpl &interface) const
{
    // Word number 0 means no target word, so no lookup is made.
    if (noMotCible == 0)
        return nullptr;
    std::unique_ptr<InterfaceRovavo_MotResultat> mot(
        interface.DonneMotResultatPourNoMot(static_cast<int>(noMotCible), LangueCible(), true, true));
    // An empty result is turned into null, which leaves callers a single case to test.
    if (mot && mot->EstVide())
        mot.reset();
    return mot;
}

std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>
StructureTraduction::MotResultat(std::vector<std::unique_ptr<StructureTraduction>> const &traductions,
                                 InterfaceRovavoImpl &interface)
{
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
    // Null entries are skipped as well, so positions do not match the input: three translations
    // whose second names no word give two results, the last at index 1.
    for (auto const &t : traductions)
        if (t)
            if (auto mot = t->MotResultat(interface))
                mots.push_back(std::move(mot));
    return mots;
}
