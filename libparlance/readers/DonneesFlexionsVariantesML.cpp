/*
 * Writes and reads the multilingual dictionary's keys and inflection and variant records field by
 * field, and answers questions about which form a word takes. Look-ups follow two routes. The
 * table route packs word, variant and inflection into an integer key, finds its address in table B
 * or C and decodes the form and region pairs through the reader the caller supplies. The record
 * route asks the concrete reader for a word's whole record, then picks among its variants and
 * inflected forms. Each Lis must consume the fields in exactly the order its Ecris produced them,
 * because the stream carries no field markers. The tables are chained in one file, so their
 * headers are read in order at construction.
 */
#include "libparlance/readers/DonneesFlexionsVariantesML.h"

#include <algorithm>
#include <set>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/engine/LectureDonnees_p.h"
#include "libparlance/lexical/InfoMotImpl.h"
#include "libparlance/models/ListesMarquesAtomes.h"

namespace {


// The VarElias decoder delivers 64 bits while the form and word numbers hold 32, so the low half
// is kept.
uint32_t LisElias32(nbk::FluxEntree &flux)
{
    uint64_t valeur = 0;
    nbk::SerialiseurVarElias::Lis(flux, &valeur);
    return static_cast<uint32_t>(valeur);
}

// The inflectional variants of a list of inflected forms: for each inflection,
// in order of first appearance, its forms in order, kept when one of them is a
// variant of another.
nbk::ListeC<nbk::ListeC<std::shared_ptr<StructureFlexionML>>> GroupesVariantes(ListeFlexionsML const &flexions)
{
    nbk::ListeC<nbk::ListeC<std::shared_ptr<StructureFlexionML>>> groupes;
    // Inflections already grouped. A vector with a linear search keeps the order of first
    // appearance, which a sorted set would lose.
    std::vector<uint16_t> vues;
    for (auto const &f : flexions) {
        if (!f || std::find(vues.begin(), vues.end(), f->NoFlexion) != vues.end())
            continue;
        vues.push_back(f->NoFlexion);
        nbk::ListeC<std::shared_ptr<StructureFlexionML>> groupe;
        bool variante = false;
        // Scans the whole list again, so forms of one inflection need not be adjacent. With
        // inflections 3, 5, 3 and ranks 0, 0, 1, the pass for 3 collects the first and third forms
        // and keeps them, and the pass for 5 finds only rank 0 and drops its group.
        for (auto const &g : flexions)
            if (g && g->NoFlexion == f->NoFlexion) {
                groupe.Ajoute(g);
                // One rank above 0 is enough to keep the whole group, including its rank 0 forms.
                variante = variante || g->RangVariante > 0;
            }
        if (variante)
            groupes.Ajoute(std::move(groupe));
    }
    return groupes;
}

void AjouteSiAbsente(nbk::ListeC<nbk::ChaineN> &liste, nbk::ChaineN const &chaine)
{
    if (!liste.Contient(chaine))
        liste.Ajoute(chaine);
}

} // namespace

// ---- Keys ----

bool NoMotNoVarIdFlex::operator<(NoMotNoVarIdFlex const &autre) const
{
    // Word first, then variant, then inflection: the same order as the packed integers as long as
    // every number fits its bits. Word 1, variant 2, inflection 3 packs to 4096 + 256 + 3 = 4355.
    if (noMot != autre.noMot)
        return noMot < autre.noMot;
    if (noVar != autre.noVar)
        return noVar < autre.noVar;
    return noFlexion < autre.noFlexion;
}

uint64_t NoMotIdFlex::Ecris(nbk::FluxSortie &flux) const
{
    // The result comes from the first write, so the word number has to stay the first field.
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(flux, noMot);
    nbk::Serialiseur<unsigned short>::Ecris(flux, noFlexion);
    return debut;
}

void NoMotIdFlex::Lis(nbk::FluxEntree &flux)
{
    // Mirrors Ecris: a variable-length word number, then a fixed-width inflection. The full
    // inflection is stored here, not the 7 bits of the packed key.
    noMot = LisElias32(flux);
    noFlexion = lecturedonnees::Lis<unsigned short>(flux);
}

uint64_t NoMotNoVarIdFlex::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(flux, noMot);
    nbk::Serialiseur<unsigned char>::Ecris(flux, noVar);
    nbk::Serialiseur<unsigned short>::Ecris(flux, noFlexion);
    return debut;
}

void NoMotNoVarIdFlex::Lis(nbk::FluxEntree &flux)
{
    // Same order as Ecris; the one-byte variant sits between word and inflection, and skipping it
    // would shift the inflection by a byte.
    noMot = LisElias32(flux);
    noVar = lecturedonnees::Lis<unsigned char>(flux);
    noFlexion = lecturedonnees::Lis<unsigned short>(flux);
}

SerialiseurPaireNoFormeRegions::~SerialiseurPaireNoFormeRegions() = default;

// ---- Plain strings list ----

uint64_t EcrisListeChainesSimples(nbk::FluxSortie &flux, nbk::ListeC<nbk::ChaineN> const &liste)
{
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(flux, liste.Taille());
    for (nbk::ChaineN const &chaine : liste)
        chaine.Ecris(flux);
    return debut;
}

void LisListeChainesSimples(nbk::FluxEntree &flux, nbk::ListeC<nbk::ChaineN> &liste)
{
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(flux, &n);
    // Checked before the loop so that a damaged count is refused at once. Even an empty string
    // takes one byte, its terminator, so a real count cannot exceed the bytes left.
    CurseurBorne::VerifieCompte(flux, n);
    for (uint64_t i = 0; i < n; ++i) {
        // The stream form of a string is its UTF-8 bytes and a zero byte: a string
        // the data ends inside of is a damaged record.
        std::string octets;
        unsigned char c = 0;
        while (true) {
            // Asking for one byte and not getting it means the data ended before the terminator.
            if (flux.Donne(1, &c) != 1)
                CurseurBorne::Refuse("Chaîne sans terminaison");
            if (c == 0)
                break;
            octets.push_back(static_cast<char>(c));
        }
        // The bytes are decoded as a whole once the terminator is reached, so multi-byte UTF-8
        // sequences are never split.
        liste.Ajoute(nbk::ChaineN(octets, nbk::ChaineN::kCodageUTF8));
    }
}

// ---- Records ----

StructureFlexionML::~StructureFlexionML() = default;

// Graphie is not among the stored fields, so a record read back by Lis has its form number but not
// its spelling, which has to be filled in separately before the look-ups by spelling can match.
uint64_t StructureFlexionML::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(flux, NoForme);
    nbk::Serialiseur<char>::Ecris(flux, static_cast<char>(Attribut));
    nbk::Serialiseur<char>::Ecris(flux, static_cast<char>(RangVariante));
    EcrisListeMarques(flux, Marques);
    nbk::Serialiseur<unsigned short>::Ecris(flux, NoFlexion);
    EcrisListeChainesSimples(flux, Chaines);
    nbk::Serialiseur<unsigned char>::Ecris(flux, Regions);
    nbk::Serialiseur<unsigned char>::Ecris(flux, Groupes);
    return debut;
}

void StructureFlexionML::Lis(nbk::FluxEntree &flux)
{
    NoForme = LisElias32(flux);
    // The cast to int8_t makes the sign independent of the platform's plain char: byte 0xFF gives
    // -1 everywhere.
    Attribut = static_cast<int8_t>(lecturedonnees::Lis<char>(flux));
    RangVariante = static_cast<int8_t>(lecturedonnees::Lis<char>(flux));
    LisListeMarques(flux, Marques);
    NoFlexion = lecturedonnees::Lis<unsigned short>(flux);
    // The strings are appended to whatever Chaines holds, so a record read into twice would
    // accumulate them.
    LisListeChainesSimples(flux, Chaines);
    Regions = lecturedonnees::Lis<unsigned char>(flux);
    Groupes = lecturedonnees::Lis<unsigned char>(flux);
}

StructureVarianteML::~StructureVarianteML() = default;

uint64_t StructureVarianteML::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(flux, NoForme);
    EcrisListeMarques(flux, Marques);
    // The derived class's own part sits in the middle of the record, between the marks and the
    // attributes; EcrisPropre and LisPropre must cover the same bytes or every later field shifts.
    EcrisPropre(flux);
    // No count is stored: both sides rely on Attributs having the same number of elements.
    for (int8_t a : Attributs)
        nbk::Serialiseur<char>::Ecris(flux, static_cast<char>(a));
    // The form number occurs twice in the stored layout. The second copy is part of the format and
    // cannot be dropped without displacing the fields after it.
    nbk::SerialiseurVarElias::Ecris(flux, NoForme);
    EcrisListeChainesSimples(flux, Chaines);
    nbk::Serialiseur<unsigned short>::Ecris(flux, NoFlexion);
    nbk::Serialiseur<unsigned char>::Ecris(flux, OctetA);
    nbk::Serialiseur<unsigned char>::Ecris(flux, NoVarRacine);
    nbk::Serialiseur<unsigned char>::Ecris(flux, OctetB);
    return debut;
}

void StructureVarianteML::Lis(nbk::FluxEntree &flux)
{
    NoForme = LisElias32(flux);
    LisListeMarques(flux, Marques);
    LisPropre(flux);
    for (int8_t &a : Attributs)
        a = static_cast<int8_t>(lecturedonnees::Lis<char>(flux));
    // Consumes the second stored copy, which replaces the value read at the start of the record.
    NoForme = LisElias32(flux);
    LisListeChainesSimples(flux, Chaines);
    NoFlexion = lecturedonnees::Lis<unsigned short>(flux);
    OctetA = lecturedonnees::Lis<unsigned char>(flux);
    NoVarRacine = lecturedonnees::Lis<unsigned char>(flux);
    OctetB = lecturedonnees::Lis<unsigned char>(flux);
}

nbk::ListeC<nbk::ChaineN> StructureVarianteML::DonneToutesLesVariantesEtFlexions() const
{
    nbk::ListeC<nbk::ChaineN> liste;
    // The variant's own spelling goes first without a check, since the list is still empty; an
    // inflected form spelled the same is then not added again.
    liste.Ajoute(Graphie);
    for (auto const &f : Flexions)
        if (f)
            AjouteSiAbsente(liste, f->Graphie);
    return liste;
}

nbk::ListeC<nbk::ListeC<std::shared_ptr<StructureFlexionML>>> StructureVarianteML::DonneVariantesFlexionnelles() const
{
    return GroupesVariantes(Flexions);
}

StructureFlexionsVariantesML::~StructureFlexionsVariantesML() = default;

uint64_t StructureFlexionsVariantesML::Ecris(nbk::FluxSortie &flux) const
{
    // The position is taken explicitly because the record opens with the derived class's part, not
    // with a write whose result could be returned.
    uint64_t const debut = flux.DonnePosition();
    EcrisPropre(flux);
    nbk::SerialiseurVarElias::Ecris(flux, NoForme);
    nbk::Serialiseur<unsigned short>::Ecris(flux, NoFlexion);
    // The root word and secondary numbers are stored as plain unsigned ints, unlike the VarElias
    // form number, and Lis must read them with the same types.
    nbk::Serialiseur<unsigned int>::Ecris(flux, NoMotRacine);
    nbk::Serialiseur<unsigned int>::Ecris(flux, NoSecondaire);
    nbk::Serialiseur<unsigned char>::Ecris(flux, Indicateur);
    return debut;
}

void StructureFlexionsVariantesML::Lis(nbk::FluxEntree &flux)
{
    LisPropre(flux);
    NoForme = LisElias32(flux);
    NoFlexion = lecturedonnees::Lis<unsigned short>(flux);
    NoMotRacine = lecturedonnees::Lis<unsigned int>(flux);
    NoSecondaire = lecturedonnees::Lis<unsigned int>(flux);
    Indicateur = lecturedonnees::Lis<unsigned char>(flux);
}

nbk::ListeC<nbk::ChaineN> StructureFlexionsVariantesML::DonneFCanonEtVar() const
{
    nbk::ListeC<nbk::ChaineN> liste;
    liste.Ajoute(FormeCanonique);
    // Duplicates are kept here, unlike in DonneToutesLesVariantesEtFlexions: a variant spelled
    // like the canonical form appears twice, and null entries are skipped, so positions need not
    // match variant numbers.
    for (auto const &v : Variantes)
        if (v)
            liste.Ajoute(v->Graphie);
    return liste;
}

nbk::ListeC<nbk::ChaineN> StructureFlexionsVariantesML::DonneToutesLesVariantesEtFlexions() const
{
    nbk::ListeC<nbk::ChaineN> liste;
    liste.Ajoute(FormeCanonique);
    for (auto const &f : Flexions)
        if (f)
            AjouteSiAbsente(liste, f->Graphie);
    // The word's own forms come before those of its variants. Each variant contributes its
    // spelling first, then its inflected forms, and a spelling already listed keeps its earlier
    // place.
    for (auto const &v : Variantes)
        if (v)
            for (nbk::ChaineN const &g : v->DonneToutesLesVariantesEtFlexions())
                AjouteSiAbsente(liste, g);
    return liste;
}

nbk::ListeC<uint16_t> StructureFlexionsVariantesML::DonneMarquesPourFormeTypFlexion(nbk::ChaineN const &graphie,
                                                                                    uint16_t noFlexion) const
{
    // The variants are searched before the word's own inflections, so when both hold the same
    // spelling and inflection, the variant's marks win. Within a variant, its own spelling is
    // tried before its inflected forms.
    for (auto const &v : Variantes) {
        if (!v)
            continue;
        if (v->Graphie == graphie && v->NoFlexion == noFlexion)
            return v->Marques;
        for (auto const &f : v->Flexions)
            if (f && f->Graphie == graphie && f->NoFlexion == noFlexion)
                return f->Marques;
    }
    for (auto const &f : Flexions)
        if (f && f->Graphie == graphie && f->NoFlexion == noFlexion)
            return f->Marques;
    // An empty list stands for no match, and looks the same as a match that carries no marks.
    return {};
}

nbk::ListeC<nbk::ListeC<std::shared_ptr<StructureFlexionML>>> StructureFlexionsVariantesML::DonneVariantesFlexionnelles(
    UniChaine const &graphie) const
{
    // The word's own groups take precedence: if there is at least one, graphie is not looked at
    // and no variant is consulted.
    auto groupes = GroupesVariantes(Flexions);
    if (!groupes.EstVide())
        return groupes;
    nbk::ChaineN const cherchee = T(graphie);
    // Every variant with this spelling contributes, not just the first. The groups can be moved
    // because each call returns a fresh list.
    for (auto const &v : Variantes)
        if (v && v->Graphie == cherchee)
            for (auto &groupe : v->DonneVariantesFlexionnelles())
                groupes.Ajoute(std::move(groupe));
    return groupes;
}

// ---- Reader ----

DonneesFlexionsVariantesML::DonneesFlexionsVariantesML(UniChemin const &chemin) : monFichier(chemin, 0)
{
    // The tables' own checks speak of a damaged table; a damaged file is a
    // deserialisation error here like every other failure of this reader.
    try {
        // The order is fixed: the start of B comes from A's header, and the start of C from B's.
        tableA.LisEntete(monFichier, 0);
        tableB.LisEntete(monFichier, tableA.Fin());
        tableC.LisEntete(monFichier, tableB.Fin());
    } catch (nbk::exceptions::TableNonValide const &e) {
        throw nbk::exceptions::ErreurDeserialisation(e.Explication());
    }
}

DonneesFlexionsVariantesML::~DonneesFlexionsVariantesML() = default;

CurseurBorne DonneesFlexionsVariantesML::DonneCurseur() const
{
    return CurseurBorne(monFichier);
}

bool DonneesFlexionsVariantesML::ChercheDansTable(IndexParCle const &table, CurseurBorne const &fichier, uint64_t cle,
                                                  ListePairesNoFormeRegions &paires,
                                                  SerialiseurPaireNoFormeRegions const &lecteur)
{
    // Emptied before the search, so a missing key cannot leave pairs from an earlier call in the
    // caller's list.
    paires.clear();
    uint64_t adresse = 0;
    if (!table.ChercheAdresse(cle, adresse))
        return false;
    uint64_t const masque = lecteur.MasqueEnLigne();
    // Any single bit of the mask marks an inline pair; the test does not require all of them.
    if ((adresse & masque) != 0) {
        // The mark bits are removed so that the pair reader sees the pair's value alone.
        uint64_t const valeur = adresse & ~masque;
        unsigned char octets[8];
        // Lays the value out low byte first whatever the host's byte order: 0x0102 gives octets
        // 0x02, 0x01 and six zeros. The pair reader can then decode inline and stored pairs with
        // the same Lis.
        for (unsigned i = 0; i < 8; ++i)
            octets[i] = static_cast<unsigned char>(valeur >> (8 * i));
        CurseurBorne enLigne(octets, sizeof octets);
        PaireNoFormeRegions paire;
        lecteur.Lis(enLigne, paire);
        paires.push_back(paire);
        return true;
    }
    // The address counts from the start of this table's data area, not from the start of the file,
    // so the cursor is narrowed to that area before it is positioned.
    CurseurBorne donnees = fichier.Region(table.DebutDonnees(), table.TailleDonnees());
    donnees.Positionne(adresse);
    uint64_t const n = donnees.LisCompte();
    paires.reserve(n);
    for (uint64_t i = 0; i < n; ++i) {
        PaireNoFormeRegions paire;
        lecteur.Lis(donnees, paire);
        paires.push_back(paire);
    }
    // A key whose stored count is 0 is still found: the result is true with an empty list.
    return true;
}

bool DonneesFlexionsVariantesML::DonneFlexionsPourNoMot_ML(unsigned noMot, unsigned short noFlexion,
                                                           ListePairesNoFormeRegions &paires,
                                                           SerialiseurPaireNoFormeRegions const &lecteur) const
{
    NoMotIdFlex const cle(noMot, noFlexion);
    // Refused before packing, because a number too large would reach another word's entry: word
    // 33554432 (1 << 25) shifted left by 7 leaves the 32 bits entirely and packs like word 0. The
    // list is emptied here since ChercheDansTable is not reached.
    if (!cle.EstRepresentable()) {
        paires.clear();
        return false;
    }
    return ChercheDansTable(tableB, DonneCurseur(), cle.EntierRepresentant(), paires, lecteur);
}

bool DonneesFlexionsVariantesML::DonneFlexionsPourNoMotNoVar_ML(unsigned noMot, unsigned char noVar,
                                                                unsigned short noFlexion,
                                                                ListePairesNoFormeRegions &paires,
                                                                SerialiseurPaireNoFormeRegions const &lecteur) const
{
    NoMotNoVarIdFlex const cle(noMot, noVar, noFlexion);
    // The variant has 5 bits in the packed key, so without this test word 3, variant 33,
    // inflection 4 would give 12288 + 128 + 4 = 12420, the key of variant 1.
    if (!cle.EstRepresentable()) {
        paires.clear();
        return false;
    }
    return ChercheDansTable(tableC, DonneCurseur(), cle.EntierRepresentant(), paires, lecteur);
}

bool DonneesFlexionsVariantesML::DonneFlexionPourNoMot_ML(unsigned noMot, unsigned short noFlexion, unsigned &noForme,
                                                          SerialiseurPaireNoFormeRegions const &lecteur) const
{
    ListePairesNoFormeRegions paires;
    bool const trouve = DonneFlexionsPourNoMot_ML(noMot, noFlexion, paires, lecteur);
    // Tested on the list and not on trouve: a key present with no pairs returns true while noForme
    // keeps the caller's value.
    if (!paires.empty())
        noForme = static_cast<unsigned>(paires.front().noForme);
    return trouve;
}

bool DonneesFlexionsVariantesML::DonneFlexionPourNoMotNoVar_ML(unsigned noMot, unsigned char noVar,
                                                               unsigned short noFlexion, unsigned &noForme,
                                                               SerialiseurPaireNoFormeRegions const &lecteur) const
{
    ListePairesNoFormeRegions paires;
    bool const trouve = DonneFlexionsPourNoMotNoVar_ML(noMot, noVar, noFlexion, paires, lecteur);
    // As for the look-up without a variant, true does not by itself mean that noForme was set.
    if (!paires.empty())
        noForme = static_cast<unsigned>(paires.front().noForme);
    return trouve;
}

bool DonneesFlexionsVariantesML::PlusDUneFormePourRegion(ListePairesNoFormeRegions const &paires,
                                                         uint8_t regionsVoulues, uint8_t regionsExclues,
                                                         bool &plusDUneRegion)
{
    // Set before the early return so that the caller's flag is defined on every path.
    plusDUneRegion = false;
    if (paires.size() < 2)
        return false;
    std::set<uint8_t> regions;
    std::set<int32_t> formes;
    // With wanted regions 3 and excluded 4, the pairs (form 10, regions 1), (form 10, regions 2)
    // and (form 11, regions 5) leave the first two: the region sets are {1, 2} and the forms {10},
    // so plusDUneRegion is true and the result false.
    for (PaireNoFormeRegions const &p : paires)
        if ((p.regions & regionsVoulues) != 0 && (p.regions & regionsExclues) == 0) {
            regions.insert(p.regions);
            formes.insert(p.noForme);
        }
    // Region bytes are compared whole: 1 and 3 count as two distinct sets although they share a
    // bit.
    plusDUneRegion = regions.size() >= 2;
    return formes.size() >= 2;
}

bool DonneesFlexionsVariantesML::MotFlexionAPlusDUneFormePourRegion(unsigned noMot, unsigned short noFlexion,
                                                                    uint8_t regionsVoulues, uint8_t regionsExclues,
                                                                    bool &plusDUneRegion,
                                                                    SerialiseurPaireNoFormeRegions const &lecteur) const
{
    ListePairesNoFormeRegions paires;
    // The result can be ignored: a missing key leaves the list empty, which the next call turns
    // into false for both answers.
    DonneFlexionsPourNoMot_ML(noMot, noFlexion, paires, lecteur);
    return PlusDUneFormePourRegion(paires, regionsVoulues, regionsExclues, plusDUneRegion);
}

bool DonneesFlexionsVariantesML::MotVarianteFlexionAPlusDUneFormePourRegion(
    unsigned noMot, unsigned char noVar, unsigned short noFlexion, uint8_t regionsVoulues, uint8_t regionsExclues,
    bool &plusDUneRegion, SerialiseurPaireNoFormeRegions const &lecteur) const
{
    ListePairesNoFormeRegions paires;
    DonneFlexionsPourNoMotNoVar_ML(noMot, noVar, noFlexion, paires, lecteur);
    return PlusDUneFormePourRegion(paires, regionsVoulues, regionsExclues, plusDUneRegion);
}

unsigned DonneesFlexionsVariantesML::DonneNoFormePourMotVarianteFlexionGroupeEtRegion(
    ContextePerso const &perso, unsigned noMot, unsigned char noVar, unsigned short noFlexion, unsigned char groupe,
    unsigned char region) const
{
    std::shared_ptr<StructureFlexionsVariantesML> const s = DonneStructureFlexionsVariantes(perso, noMot, false);
    if (!s)
        return 0;
    bool const avecVariantes = !s->Variantes.EstVide();
    // Inflection 0 asks for the base form: group and region are not considered, and a variant
    // number beyond the list gives 0 here, whereas the path below throws.
    if (noFlexion == 0) {
        if (!avecVariantes)
            return s->NoForme;
        if (noVar >= s->Variantes.Taille() || !s->Variantes[noVar])
            return 0;
        return s->Variantes[noVar]->NoForme;
    }
    // Beyond the variants: IndexHorsBorne from the list.
    StructureVarianteML const *variante = avecVariantes ? s->Variantes[noVar].get() : nullptr;
    ListeFlexionsML const &candidates = avecVariantes && variante != nullptr ? variante->Flexions : s->Flexions;
    // A separate flag, so that the first fallback is kept whatever its form number, 0 included.
    bool aRepli = false;
    unsigned repli = 0;
    // When the word has variants but this entry is null, candidates refers to the word's own
    // inflections; the condition keeps them from being used for that variant.
    if (!avecVariantes || variante != nullptr)
        for (auto const &f : candidates) {
            if (!f || f->NoFlexion != noFlexion)
                continue;
            // An exact match of the whole group and region bytes ends the search, even if a
            // fallback was noted earlier.
            if ((groupe == 0 || f->Groupes == groupe) && (region == 0 || f->Regions == region))
                return f->NoForme;
            // The fallback is the first form that merely shares a bit with each request. For group
            // 2, region 1, a form with groups 3, regions 1 is noted, but a later one with groups
            // 2, regions 1 is returned instead.
            if (!aRepli && (groupe == 0 || (f->Groupes & groupe) != 0) && (region == 0 || (f->Regions & region) != 0)) {
                aRepli = true;
                repli = f->NoForme;
            }
        }
    if (aRepli)
        return repli;
    // Last resort: the base form of the variant, or of the word when it has no variants, if it
    // carries this inflection itself. Group and region play no part.
    if (avecVariantes)
        return variante != nullptr && variante->NoFlexion == noFlexion ? variante->NoForme : 0;
    return s->NoFlexion == noFlexion ? s->NoForme : 0;
}

nbk::ChaineN DonneesFlexionsVariantesML::DonneChainePourMotVarianteFlexionGroupeEtRegion(
    ContextePerso const &perso, unsigned noMot, unsigned char noVar, unsigned short noFlexion, unsigned char groupe,
    unsigned char region) const
{
    // When no form is found, the number passed on is 0, and the concrete reader's
    // DonneChainePourNoForme decides what spelling that gives.
    return DonneChainePourNoForme(
        perso, DonneNoFormePourMotVarianteFlexionGroupeEtRegion(perso, noMot, noVar, noFlexion, groupe, region));
}

bool DonneesFlexionsVariantesML::DonneNoVarCorrespondantANoVarRacine(ContextePerso const &perso, unsigned noMot,
                                                                     unsigned noMotRacine, unsigned char noVarRacine,
                                                                     unsigned char &noVar) const
{
    // A word that is its own root keeps the variant number as it is; no record is read and the
    // number is not checked against the variants.
    if (noMot == noMotRacine) {
        noVar = noVarRacine;
        return true;
    }
    std::shared_ptr<StructureFlexionsVariantesML> const s = DonneStructureFlexionsVariantes(perso, noMot, false);
    // With another root, or with at most one variant, there is no correspondence to search and
    // noVar keeps the caller's value.
    if (!s || s->NoMotRacine != noMotRacine || s->Variantes.Taille() <= 1)
        return false;
    // From here on noVar is overwritten, even when the search fails, so callers should use it only
    // after true.
    noVar = 0;
    for (auto const &v : s->Variantes) {
        if (v && v->NoVarRacine == noVarRacine)
            return true;
        // Null entries are counted too, which keeps noVar equal to the position in Variantes.
        ++noVar;
    }
    return false;
}

// A member of the word information base, here beside the reader it walks.
nbk::ChaineN InfoMotImpl::FormePourNoVarianteDeRacine(ContextePerso const &perso, DonneesFlexionsVariantesML *donnees,
                                                      int noMot, int noMotRacine, int noVariante, uint16_t flexion)
{
    if (donnees == nullptr)
        return nbk::kChaineNNulle;
    std::shared_ptr<StructureFlexionsVariantesML> const s =
        donnees->DonneStructureFlexionsVariantes(perso, static_cast<unsigned>(noMot), false);
    if (!s)
        return nbk::kChaineNNulle;
    std::shared_ptr<StructureVarianteML> variante;
    if (noMot == noMotRacine) {
        // Tested before the cast to unsigned below, which would turn -1 into a huge number and
        // give a null string instead of the exception.
        if (noVariante < 0)
            nbk::exceptions::LanceIndexHorsBorne(0, 0, s->Variantes.Taille());
        if (static_cast<uint64_t>(noVariante) >= s->Variantes.Taille())
            return nbk::kChaineNNulle;
        variante = s->Variantes[static_cast<uint64_t>(noVariante)];
    } else {
        // For a derived word, noVariante is a variant number of the root, not a position in this
        // word's list; it is matched against NoVarRacine under the same conditions as in
        // DonneNoVarCorrespondantANoVarRacine.
        if (s->NoMotRacine != static_cast<uint32_t>(noMotRacine) || s->Variantes.Taille() <= 1)
            return nbk::kChaineNNulle;
        for (auto const &v : s->Variantes)
            if (v && static_cast<int>(v->NoVarRacine) == noVariante) {
                variante = v;
                break;
            }
    }
    // Covers both a null entry at the requested position and a root variant with no counterpart.
    if (!variante)
        return nbk::kChaineNNulle;
    uint32_t noForme = 0;
    bool trouve = false;
    // The variant's base form is tried before its inflected forms, and the first match wins.
    // Inflection 0 has no special meaning here: it is compared like any other.
    if (variante->NoFlexion == flexion) {
        noForme = variante->NoForme;
        trouve = true;
    } else {
        for (auto const &f : variante->Flexions)
            if (f && f->NoFlexion == flexion) {
                noForme = f->NoForme;
                trouve = true;
                break;
            }
    }
    // The flag, not a zero form number, decides the miss, so DonneChainePourNoForme is called only
    // for a form actually found.
    if (!trouve)
        return nbk::kChaineNNulle;
    return donnees->DonneChainePourNoForme(perso, noForme);
}
