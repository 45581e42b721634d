/*
 * Stores and searches a compact sorted index from word, inflection and region to lists of phonetic
 * values. CompileEtEcris lays out a header (key count, offset width, size of the values), then
 * fixed-width entries of key and offset, then the values. Init checks that layout against the
 * stream and records where each area starts. Look-ups all pass through Trouve, which runs a binary
 * search over the entries, filters the neighbours of the hit and hands their offsets to
 * RemplisListePhonetisation for decoding. The bytes are read in place, so the stream must live as
 * long as the index is used.
 */
#include "libparlance/phonetics/IndexationPhonetisation.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffman.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"

namespace dicophono {

namespace indexation_phonetisation {

// Top bit of the 3-byte number that opens a value: it tells the reader whether an encoded written
// form follows.
constexpr uint32_t kBitFormeEcrite = 1u << 23;

// Lowest byte first: the bytes 2C 01 give 0x2C + 1 * 256 = 300. With n at 0 the result is 0, which
// is what an index with zero-width offsets relies on. n must not exceed 8.
uint64_t LisPetitBoutiste(unsigned char const *p, unsigned n)
{
    uint64_t v = 0;
    for (unsigned i = 0; i < n; ++i)
        v |= uint64_t(p[i]) << (8 * i);
    return v;
}

// Keeps only the n low bytes, so callers must check the range first; n is at most 8, the size of
// the buffer. Zero writes nothing, the counterpart of reading 0 from no bytes.
void EcrisPetitBoutiste(nbk::FluxSortie &sortie, uint64_t v, unsigned n)
{
    unsigned char octets[8];
    for (unsigned i = 0; i < n; ++i)
        octets[i] = static_cast<unsigned char>(v >> (8 * i));
    if (n != 0)
        sortie.Mets(octets, n);
}

// Gives the damage found while reading a single exception type, the one the owner of the index
// passes on to its callers.
[[noreturn]] void Refuse(char const *raison)
{
    throw nbk::exceptions::TableNonValide(UniChaine(raison, UniChaine::kCodageUTF8));
}

} // namespace indexation_phonetisation

// ---- Records ----

bool IndexationPhonetisation::Clef::operator<(Clef const &autre) const
{
    // Word, then inflection, then region. Trouve depends on this order: it keeps the entries of a
    // word together and, inside a word, those of a range of inflections.
    if (noMot != autre.noMot)
        return noMot < autre.noMot;
    if (noFlexion != autre.noFlexion)
        return noFlexion < autre.noFlexion;
    return noRegion < autre.noRegion;
}

uint32_t IndexationPhonetisation::Clef::Code() const
{
    // Word in bits 0 to 21, region in 22 and 23, inflection from 24 up. Word 5, region 1,
    // inflection 2 gives 0x02400005. The inflection sits above the word, so codes do not sort like
    // keys; compare keys, not codes.
    return (noMot & kNoMotMax) | (uint32_t(noRegion & kRegionMax) << 22) | (uint32_t(noFlexion) << 24);
}

IndexationPhonetisation::Clef IndexationPhonetisation::Clef::DepuisCode(uint32_t code)
{
    Clef clef;
    clef.noMot = code & kNoMotMax;
    clef.noRegion = static_cast<uint8_t>((code >> 22) & kRegionMax);
    clef.noFlexion = static_cast<uint8_t>(code >> 24);
    return clef;
}

void IndexationPhonetisation::Clef::Ecris(nbk::FluxSortie &sortie) const
{
    // Code masks the word and region to their fields, so a number too large would silently become
    // another key. It is refused before a byte is written.
    if (noMot > kNoMotMax)
        nbk::exceptions::LanceIndexHorsBorne(noMot, 0, kNoMotMax);
    if (noRegion > kRegionMax)
        nbk::exceptions::LanceIndexHorsBorne(noRegion, 0, kRegionMax);
    indexation_phonetisation::EcrisPetitBoutiste(sortie, Code(), NbOctetsCodage);
}

void IndexationPhonetisation::Clef::Lis(nbk::FluxEntree &entree)
{
    unsigned char octets[NbOctetsCodage];
    if (entree.Donne(NbOctetsCodage, octets) != NbOctetsCodage)
        indexation_phonetisation::Refuse("Clef phonétique tronquée");
    *this = DepuisCode(static_cast<uint32_t>(indexation_phonetisation::LisPetitBoutiste(octets, NbOctetsCodage)));
}

void IndexationPhonetisation::Valeur::Ecris(nbk::FluxSortie &sortie, nbk::CodeHuffmanCalculUniChaine &statistiques,
                                            nbk::CodeHuffmanUniChaine &code) const
{
    // The fields are packed without masks, so an excessive number would spill into its neighbour;
    // hence both checks come first.
    if (noForme > kNoFormeMax)
        nbk::exceptions::LanceIndexHorsBorne(noForme, 0, kNoFormeMax);
    if (indiceVariante > kVarianteMax)
        nbk::exceptions::LanceIndexHorsBorne(indiceVariante, 0, kVarianteMax);
    // Form number from bit 0, variant from bit 19, flag in bit 23. Form 5 with variant 2 gives 5 +
    // 2 * 524288 = 1048581, and 9437189 once a written form is present.
    uint32_t nombre = noForme | (uint32_t(indiceVariante) << 19);
    if (!formeEcrite.EstVide())
        nombre |= indexation_phonetisation::kBitFormeEcrite;
    indexation_phonetisation::EcrisPetitBoutiste(sortie, nombre, 3);
    // An empty written form costs nothing beyond the cleared flag, so such a value takes exactly 3
    // bytes. Otherwise the text is counted in the statistics and then encoded with its length.
    if (!formeEcrite.EstVide()) {
        statistiques.AugmenteCodeAvecDonnees(formeEcrite);
        code.EncodeTouteLaChaineAvecLongueur(formeEcrite, sortie);
    }
}

void IndexationPhonetisation::Valeur::Lis(nbk::FluxEntree &entree, nbk::CodeHuffmanUniChaine const &code)
{
    unsigned char octets[3];
    if (entree.Donne(3, octets) != 3)
        indexation_phonetisation::Refuse("Valeur phonétique tronquée");
    auto const nombre = static_cast<uint32_t>(indexation_phonetisation::LisPetitBoutiste(octets, 3));
    noForme = nombre & kNoFormeMax;
    indiceVariante = static_cast<uint8_t>((nombre >> 19) & kVarianteMax);
    // Transcriptions are not part of the stored value. All the texts are cleared so that a reused
    // object keeps nothing from an earlier read.
    phonetiqueAffichee = nbk::ChaineN();
    phonetiqueMarquee = nbk::ChaineN();
    formeEcrite = nbk::ChaineN();
    if ((nombre & indexation_phonetisation::kBitFormeEcrite) != 0)
        code.DecodeLeFluxAvecLongueur(entree, formeEcrite);
}

IndexationPhonetisation::InfoPhonetisation::InfoPhonetisation(Clef const &clef, Valeur const &valeur)
    : clef(clef), noForme(valeur.noForme), IndiceDeVariantePhonetique(valeur.indiceVariante),
      phonetiqueAffichee(valeur.phonetiqueAffichee), phonetiqueMarquee(valeur.phonetiqueMarquee),
      formeEcrite(valeur.formeEcrite)
{
}

bool IndexationPhonetisation::InfoPhonetisation::operator==(InfoPhonetisation const &autre) const
{
    // The form number and the marked transcription are left out: two entries whose form numbers
    // differ but display alike count as equal.
    return clef == autre.clef && IndiceDeVariantePhonetique == autre.IndiceDeVariantePhonetique &&
           formeEcrite == autre.formeEcrite && phonetiqueAffichee == autre.phonetiqueAffichee;
}

uint8_t IndexationPhonetisation::InfoPhonetisation::NoPourProvenance(nbk::ChaineN const &nom,
                                                                     UtilitairePhonetique const *utilitaire)
{
    // Without a helper, or for a name it does not know, the result is 0.
    RegionPhonetique region;
    if (utilitaire && utilitaire->DonneRegionPourNom(nom, region))
        return static_cast<uint8_t>(region.PreteBitDeRegion());
    return 0;
}

nbk::ChaineN IndexationPhonetisation::InfoPhonetisation::ProvenancePourNo(uint8_t no,
                                                                          UtilitairePhonetique const *utilitaire)
{
    // The reverse look-up: without a helper, or for an unknown number, the name is empty.
    RegionPhonetique region;
    if (utilitaire && utilitaire->DonneRegionPourNo(no, region))
        return region.PreteIdentificateur();
    return nbk::ChaineN();
}

// ---- Opening ----

IndexationPhonetisation::IndexationPhonetisation(nbk::FluxEntreeMemoire *flux, nbk::CodeHuffmanUniChaine const *code,
                                                 uint64_t debut)
{
    Ouvre(flux, code, debut);
}

IndexationPhonetisation::IndexationPhonetisation(UniChemin const &chemin, nbk::CodeHuffmanUniChaine const *code,
                                                 uint64_t debut)
{
    Ouvre(chemin, code, debut);
}

IndexationPhonetisation::~IndexationPhonetisation() = default;

void IndexationPhonetisation::Ouvre(nbk::FluxEntreeMemoire *nouveau, nbk::CodeHuffmanUniChaine const *nouveauCode,
                                    uint64_t debut)
{
    // The caller's stream takes over, so a file mapped by an earlier opening is let go.
    fichier.reset();
    Init(nouveau, nouveauCode, debut);
}

void IndexationPhonetisation::Ouvre(UniChemin const &chemin, nbk::CodeHuffmanUniChaine const *nouveauCode,
                                    uint64_t debut)
{
    // The new map is kept in a local until Init accepts it. If mapping fails, the current index is
    // untouched; if Init refuses the contents, the index is left closed. On success the move
    // releases the previous map, which is no longer read by then.
    auto carte = std::make_unique<nbk::FichierMMap>(chemin, 0);
    Init(carte.get(), nouveauCode, debut);
    fichier = std::move(carte);
}

void IndexationPhonetisation::Init(nbk::FluxEntreeMemoire *nouveau, nbk::CodeHuffmanUniChaine const *nouveauCode,
                                   uint64_t debut)
{
    using indexation_phonetisation::Refuse;
    // Closed first: if a check below throws, Trouve sees no stream and finds nothing instead of
    // reading with stale offsets.
    flux = nullptr;
    nbClefs = 0;
    if (nouveau == nullptr || nouveauCode == nullptr)
        Refuse("Index phonétique sans flux ou sans code");
    // A private reader over the same bytes: the caller's position is left alone.
    nbk::TamponMemoire lecteur = nouveau->NouveauTamponEnPretantDonnees();
    uint64_t const taille = lecteur.Taille();
    if (debut >= taille)
        Refuse("Index phonétique hors du flux");
    // The base is taken at position 0, because the key and value offsets kept below count from the
    // start of the stream and not from debut.
    lecteur.Positionne(0);
    unsigned char const *base = lecteur.DonneAdresse();
    lecteur.Positionne(debut);
    uint64_t n = 0;
    uint64_t s = 0;
    unsigned char w = 0;
    try {
        nbk::SerialiseurVarElias::Lis(lecteur, &n);
        w = lecteur.Donne();
        nbk::SerialiseurVarElias::Lis(lecteur, &s);
    } catch (nbk::exceptions::Exception const &) {
        Refuse("En-tête de l'index phonétique illisible");
    }
    // Offsets are assembled in 64 bits, so 8 bytes is the widest that can be read.
    if (w > 8)
        Refuse("Largeur des décalages de l'index phonétique supérieure à 8");
    // The header has a variable length, so the keys start wherever reading it ended. A position
    // past the end must be refused here, or the subtraction below would wrap.
    uint64_t const clefs = lecteur.DonnePosition();
    if (clefs > taille)
        Refuse("En-tête de l'index phonétique tronqué");
    uint64_t const largeurEntree = Clef::NbOctetsCodage + w;
    // Divides instead of multiplying n, which comes from the stream and could overflow. With 60
    // bytes left and entries of 6, n = 10 passes and 11 is refused. The product below then cannot
    // overflow.
    if (n > (taille - clefs) / largeurEntree)
        Refuse("Clefs de l'index phonétique hors du flux");
    uint64_t const valeurs = clefs + largeurEntree * n;
    if (s > taille - valeurs)
        Refuse("Valeurs de l'index phonétique hors du flux");
    // The members are set only once all checks have passed, so a refused stream leaves no
    // half-opened index.
    flux = nouveau;
    code = nouveauCode;
    octets = base;
    tailleFlux = taille;
    debutClefs = clefs;
    nbClefs = n;
    largeur = w;
    tailleValeurs = s;
    debutValeurs = valeurs;
    longueurEntete = clefs - debut;
}

uint64_t IndexationPhonetisation::DonneTaille() const
{
    // Header, entries and values, counted from debut. The phonetic dictionary uses this to find
    // the table that follows the index.
    return longueurEntete + (Clef::NbOctetsCodage + largeur) * nbClefs + tailleValeurs;
}

// ---- Writing ----

uint64_t IndexationPhonetisation::CompileEtEcris(nbk::ListeT<Entree> const &entrees, nbk::FluxSortie &sortie,
                                                 nbk::CodeHuffmanCalculUniChaine &statistiques,
                                                 nbk::CodeHuffmanUniChaine &code)
{
    // An empty list is refused; the offset width below is worked out from the last entry, so there
    // must be one.
    if (entrees.EstVide())
        nbk::exceptions::LanceIndexHorsBorne(0, 0, ~uint64_t(0));
    // Sorts positions instead of the entries, which are const and may hold long lists. Equal keys
    // are not merged: each keeps its own entry, in no set order between them.
    std::vector<uint64_t> ordre(entrees.Taille());
    std::iota(ordre.begin(), ordre.end(), uint64_t(0));
    std::sort(ordre.begin(), ordre.end(), [&](uint64_t a, uint64_t b) { return entrees[a].first < entrees[b].first; });
    // Every key is checked first, so that a refused list writes nothing at all.
    for (uint64_t i : ordre) {
        Clef const &clef = entrees[i].first;
        if (clef.noMot > Clef::kNoMotMax)
            nbk::exceptions::LanceIndexHorsBorne(clef.noMot, 0, Clef::kNoMotMax);
        if (clef.noRegion > Clef::kRegionMax)
            nbk::exceptions::LanceIndexHorsBorne(clef.noRegion, 0, Clef::kRegionMax);
    }
    // Values go to a buffer first because the header, written ahead of them, needs their total
    // size and largest offset. A value refused here therefore leaves the output untouched.
    nbk::TamponMemoire valeurs(256);
    std::vector<uint64_t> decalages;
    decalages.reserve(ordre.size());
    for (uint64_t i : ordre) {
        decalages.push_back(valeurs.DonnePosition());
        nbk::ListeT<Valeur> const &liste = entrees[i].second;
        nbk::SerialiseurVarElias::Ecris(valeurs, liste.Taille());
        for (Valeur const &v : liste)
            v.Ecris(valeurs, statistiques, code);
    }
    // Offsets only grow, so the last is the largest and sets the width of all: 300 needs 2 bytes,
    // 70000 needs 3. With a single key the offset is 0 and the width is 0. Testing w < 8 first
    // avoids a shift by 64 bits.
    uint64_t const dernier = decalages.back();
    unsigned w = 0;
    while (w < 8 && (dernier >> (8 * w)) != 0)
        ++w;
    uint64_t const debut = sortie.DonnePosition();
    nbk::SerialiseurVarElias::Ecris(sortie, ordre.size());
    sortie.Mets(static_cast<unsigned char>(w));
    nbk::SerialiseurVarElias::Ecris(sortie, valeurs.Taille());
    // Keys must be written in sorted order, since the binary search trusts the stream and never
    // checks it.
    for (std::size_t k = 0; k < ordre.size(); ++k) {
        entrees[ordre[k]].first.Ecris(sortie);
        indexation_phonetisation::EcrisPetitBoutiste(sortie, decalages[k], w);
    }
    valeurs.Positionne(0);
    if (valeurs.Taille() != 0)
        sortie.Mets(valeurs.DonneAdresse(), valeurs.Taille());
    return debut;
}

// ---- Look-ups ----

IndexationPhonetisation::Clef IndexationPhonetisation::PositionneALaIemeClefEtLis(uint64_t i, uint64_t *decalage) const
{
    if (i >= nbClefs)
        nbk::exceptions::LanceIndexHorsBorne(i, 0, nbClefs - 1);
    // Entries all have the same width, so the i-th is reached by a multiplication, without reading
    // those before it.
    unsigned char const *p = octets + debutClefs + i * (Clef::NbOctetsCodage + largeur);
    if (decalage)
        *decalage = indexation_phonetisation::LisPetitBoutiste(p + Clef::NbOctetsCodage, largeur);
    return Clef::DepuisCode(static_cast<uint32_t>(indexation_phonetisation::LisPetitBoutiste(p, Clef::NbOctetsCodage)));
}

bool IndexationPhonetisation::RemplisListePhonetisation(nbk::ListeT<std::pair<Clef, uint64_t>> const &clefs,
                                                        ListeInfos &infos) const
{
    // The values area alone: no damaged count or string can read past it.
    nbk::TamponMemoire lecteur(reinterpret_cast<char *>(const_cast<unsigned char *>(octets + debutValeurs)),
                               tailleValeurs, false);
    // Stops at the first damaged entry and returns false; what was decoded before it stays in
    // infos.
    for (auto const &[clef, decalage] : clefs) {
        if (decalage >= tailleValeurs)
            return false;
        try {
            lecteur.Positionne(decalage);
            uint64_t nb = 0;
            nbk::SerialiseurVarElias::Lis(lecteur, &nb);
            // Every value takes 3 bytes at least.
            if (nb > lecteur.DonneNbOctetsRestants() / 3)
                return false;
            for (uint64_t k = 0; k < nb; ++k) {
                Valeur valeur;
                valeur.Lis(lecteur, *code);
                infos.Ajoute(InfoPhonetisation(clef, valeur));
            }
        } catch (nbk::exceptions::Exception const &) {
            return false;
        }
    }
    return true;
}

bool IndexationPhonetisation::Trouve(ContextePerso const &contexte, uint32_t noMot, ModeRecherche mode,
                                     uint8_t flexionMin, uint8_t flexionMax, nbk::ListeC<unsigned char> const *flexions,
                                     ListeInfos &infos, bool filtreRegion, UtilitairePhonetique const *utilitaire) const
{
    // Covers an index that was never opened or was refused.
    if (flux == nullptr || nbClefs == 0)
        return false;
    bool const parFlexions = mode == ModeRecherche::Flexions;
    // Bounds on the inflection apply only to a list of inflections. The other modes take all the
    // entries of the word as their range, and a single inflection is picked out later by the
    // filter.
    auto dansBornes = [&](Clef const &c) {
        return c.noMot == noMot && (!parFlexions || (c.noFlexion >= flexionMin && c.noFlexion <= flexionMax));
    };
    uint64_t bas = 0;
    uint64_t haut = nbClefs;
    // The key count serves as the mark for nothing found, as no entry has that position.
    uint64_t trouve = nbClefs;
    // Looks for any entry inside the range, not the first: several may match, and the walks below
    // collect the rest on both sides.
    while (bas < haut) {
        uint64_t const milieu = bas + (haut - bas) / 2;
        Clef const c = PositionneALaIemeClefEtLis(milieu);
        if (dansBornes(c)) {
            trouve = milieu;
            break;
        }
        bool aDroite;
        if (parFlexions)
            aDroite = c.noMot < noMot || (c.noMot == noMot && c.noFlexion < flexionMin);
        else
            aDroite = c.noMot < noMot;
        if (aDroite)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    if (trouve == nbClefs)
        return false;

    nbk::ListeT<std::pair<Clef, uint64_t>> retenues;
    // Returns whether the walk may go on, not whether the entry was kept. With inflections {2, 5,
    // 7}, an entry of inflection 3 lies within the bounds and is skipped, but the walk continues.
    // The first key out of bounds ends it, since the matching ones are contiguous.
    auto visite = [&](uint64_t i) {
        uint64_t decalage = 0;
        Clef const c = PositionneALaIemeClefEtLis(i, &decalage);
        if (!dansBornes(c))
            return false;
        bool garde = true;
        if (mode == ModeRecherche::Flexion)
            garde = c.noFlexion == flexionMin;
        else if (parFlexions)
            garde = flexions->Contient(c.noFlexion);
        // The region filter needs both the flag and a helper; without a helper each region is
        // accepted.
        if (garde && filtreRegion && utilitaire)
            garde = utilitaire->AccepteClefPourRegion(contexte, c.noMot, c.noFlexion, c.noRegion);
        if (garde)
            retenues.Ajoute({c, decalage});
        return true;
    };
    visite(trouve);
    // Down first, then up: a hit at 4 in a range from 2 to 6 gives 4, 3, 2, 5, 6, so the results
    // are not in key order. The test before the decrement lets the unsigned counter stop at 0.
    for (uint64_t i = trouve; i-- > 0;)
        if (!visite(i))
            break;
    for (uint64_t i = trouve + 1; i < nbClefs; ++i)
        if (!visite(i))
            break;
    if (retenues.EstVide())
        return false;
    // Decoding waits until the filters have run, so values of rejected entries are never read. A
    // damaged value makes the whole search return false.
    return RemplisListePhonetisation(retenues, infos);
}

bool IndexationPhonetisation::TrouveAvecNoMot(ContextePerso const &contexte, uint32_t noMot, ListeInfos &infos,
                                              bool filtreRegion, UtilitairePhonetique const *utilitaire) const
{
    // The zero bounds and null list are placeholders that this mode does not read.
    return Trouve(contexte, noMot, ModeRecherche::Mot, 0, 0, nullptr, infos, filtreRegion, utilitaire);
}

bool IndexationPhonetisation::TrouveAvecNoMotCorrespond(ContextePerso const &contexte, uint32_t noMot,
                                                        uint8_t noFlexion, ListeInfos &infos, bool filtreRegion,
                                                        UtilitairePhonetique const *utilitaire) const
{
    return Trouve(contexte, noMot, ModeRecherche::Flexion, noFlexion, noFlexion, nullptr, infos, filtreRegion,
                  utilitaire);
}

bool IndexationPhonetisation::TrouveAvecNoMotContientFlexion(ContextePerso const &contexte, uint32_t noMot,
                                                             nbk::ListeC<unsigned char> const &flexions,
                                                             ListeInfos &infos, bool filtreRegion,
                                                             UtilitairePhonetique const *utilitaire) const
{
    // The list must be in ascending order, as its ends become the bounds: {7, 2} would give a
    // range from 7 to 2, which no entry can meet. An empty list has no ends and matches nothing.
    if (flexions.EstVide())
        return false;
    return Trouve(contexte, noMot, ModeRecherche::Flexions, flexions.Premier(), flexions.Dernier(), &flexions, infos,
                  filtreRegion, utilitaire);
}

} // namespace dicophono
