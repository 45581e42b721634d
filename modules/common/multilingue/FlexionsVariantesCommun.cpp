/*
 * Turns words with their inflected forms, variants and region pairs into one binary file, and
 * reads them back. The writer gathers its input in ordered maps; its Ecris then counts the
 * spellings, builds one Huffman code from them and writes tables A, B, C and D, followed by that
 * code. The reader follows the same chain: D starts where C ends, and the code starts where D
 * ends. The records hold the shared code by pointer, and what a LisPropre reads must match its
 * EcrisPropre step by step.
 */
#include "modules/common/multilingue/FlexionsVariantesCommun.h"

#include <stdexcept>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/engine/CurseurBorne.h"

namespace multilingue {

namespace {

[[noreturn]] void Refuse(char const *explication)
{
    throw std::invalid_argument(explication);
}

// The count comes first because nothing marks the end of the list. Each spelling precedes its
// record because LisFlexions needs it to construct the form.
void EcrisFlexions(nbk::FluxSortie &flux, nbk::CodeHuffmanUniChaine &code, ListeFlexionsML const &flexions)
{
    nbk::SerialiseurVarElias::Ecris(flux, flexions.Taille());
    for (auto const &f : flexions) {
        EcrisGraphie(flux, code, f->Graphie);
        f->Ecris(flux);
    }
}

// Appends without emptying the list first, so it counts on a newly built record, as the callers
// here provide.
void LisFlexions(nbk::FluxEntree &flux, nbk::CodeHuffmanUniChaine const &code, ListeFlexionsML &flexions)
{
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(flux, &n);
    // A form takes at least 12 bytes: its spelling's length and the record's
    // fixed fields.
    CurseurBorne::VerifieCompte(flux, n, 12);
    for (uint64_t i = 0; i < n; ++i) {
        auto f = std::make_shared<StructureFlexionML>(LisGraphie(flux, code));
        f->Lis(flux);
        flexions.Ajoute(std::move(f));
    }
}

// Copies a form of the writer's input into the record type that knows how to write itself. The
// spelling goes in through the constructor, the other fields one by one, so a field added to
// Flexion must be added here too.
std::shared_ptr<StructureFlexionML> FlexionDe(EcrivainFlexionsVariantes::Flexion const &source)
{
    auto f = std::make_shared<StructureFlexionML>(source.graphie);
    f->NoForme = source.noForme;
    f->NoFlexion = source.noFlexion;
    f->RangVariante = source.rangVariante;
    f->Regions = source.regions;
    f->Groupes = source.groupes;
    f->Marques = source.marques;
    return f;
}

// Keeps form numbers between 0 and 16777215, the most that 3 bytes hold: 16777216 is refused.
// AdresseEnLigne and Ecris do not test the number themselves and rely on this check having been
// made when the pairs were added.
void VerifiePaires(std::vector<PaireNoFormeRegions> const &paires)
{
    for (PaireNoFormeRegions const &p : paires)
        if (p.noForme < 0 || static_cast<uint32_t>(p.noForme) > SerialiseurPaireNoFormeRegionsCommun::kNoFormeMax)
            Refuse("Flexions : numéro de forme au-delà de 3 octets dans une paire");
}

// A key with exactly one pair gets no record, as the pair travels in the entry address itself. Any
// other count, zero included, gets a record: the count, then 4 bytes a pair, so three pairs take
// 12 bytes after their count.
void EcrisTablePaires(nbk::FluxSortie &sortie, std::map<uint32_t, std::vector<PaireNoFormeRegions>> const &table)
{
    EcrivainIndexParCle ecrivain;
    for (auto const &[cle, paires] : table) {
        if (paires.size() == 1) {
            ecrivain.AjouteAdresse(cle, SerialiseurPaireNoFormeRegionsCommun::AdresseEnLigne(paires.front()));
            continue;
        }
        nbk::TamponMemoire enregistrement;
        nbk::SerialiseurVarElias::Ecris(enregistrement, paires.size());
        for (PaireNoFormeRegions const &p : paires)
            SerialiseurPaireNoFormeRegionsCommun::Ecris(enregistrement, p);
        ecrivain.Ajoute(cle, enregistrement);
    }
    ecrivain.Ecris(sortie);
}

} // namespace

// ---- Pairs ----

void SerialiseurPaireNoFormeRegionsCommun::Lis(nbk::FluxEntree &flux, PaireNoFormeRegions &paire) const
{
    unsigned int noForme = 0;
    nbk::SerialiseurTroisOctets::Lis(flux, &noForme);
    unsigned char regions = 0;
    nbk::Serialiseur<unsigned char>::Lis(flux, &regions);
    // Three bytes give at most 16777215, so the signed number cannot turn negative here.
    paire.noForme = static_cast<int32_t>(noForme);
    paire.regions = regions;
}

// Bits 0 to 23 take the form number, bits 24 to 31 the regions and bit 32 marks the inline pair:
// form 5 with regions 3 gives 0x103000005. The regions are widened before the shift so that values
// from 128 up do not reach the sign bit of an int.
uint64_t SerialiseurPaireNoFormeRegionsCommun::AdresseEnLigne(PaireNoFormeRegions const &paire)
{
    return kMasqueEnLigne | (uint64_t(paire.regions) << 24) | (uint64_t(uint32_t(paire.noForme)) & kNoFormeMax);
}

void SerialiseurPaireNoFormeRegionsCommun::Ecris(nbk::FluxSortie &flux, PaireNoFormeRegions const &paire)
{
    nbk::SerialiseurTroisOctets::Ecris(flux, static_cast<unsigned int>(paire.noForme));
    nbk::Serialiseur<unsigned char>::Ecris(flux, paire.regions);
}

// ---- Records ----

void EcrisGraphie(nbk::FluxSortie &flux, nbk::CodeHuffmanUniChaine &code, nbk::ChaineN const &graphie)
{
    code.EncodeTouteLaChaineAvecLongueur(graphie, flux);
}

// A decoding failure of the code leaves here as ErreurDeserialisation with the same explanation,
// so those who read records meet it as damaged data.
nbk::ChaineN LisGraphie(nbk::FluxEntree &flux, nbk::CodeHuffmanUniChaine const &code)
{
    nbk::ChaineN graphie;
    try {
        code.DecodeLeFluxAvecLongueur(flux, graphie);
    } catch (nbk::exceptions::TableNonValide const &e) {
        // A code that runs past the data is a damaged record.
        throw nbk::exceptions::ErreurDeserialisation(e.Explication());
    }
    return graphie;
}

// The parts follow each other without markers. A change of order here must be made in LisPropre as
// well.
void StructureVarianteMLCommun::EcrisPropre(nbk::FluxSortie &flux) const
{
    EcrisGraphie(flux, *code, Graphie);
    EcrisFlexions(flux, *code, Flexions);
}

void StructureVarianteMLCommun::LisPropre(nbk::FluxEntree &flux)
{
    Graphie = LisGraphie(flux, *code);
    LisFlexions(flux, *code, Flexions);
}

void StructureFlexionsVariantesMLCommun::EcrisPropre(nbk::FluxSortie &flux) const
{
    EcrisGraphie(flux, *code, FormeCanonique);
    EcrisFlexions(flux, *code, Flexions);
    nbk::SerialiseurVarElias::Ecris(flux, Variantes.Taille());
    for (auto const &v : Variantes)
        v->Ecris(flux);
}

void StructureFlexionsVariantesMLCommun::LisPropre(nbk::FluxEntree &flux)
{
    FormeCanonique = LisGraphie(flux, *code);
    LisFlexions(flux, *code, Flexions);
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(flux, &n);
    // A variant takes at least 14 bytes.
    CurseurBorne::VerifieCompte(flux, n, 14);
    for (uint64_t i = 0; i < n; ++i) {
        // The variant needs the word's code before Lis is called, since its own part starts with
        // an encoded spelling.
        auto v = std::make_shared<StructureVarianteMLCommun>(code);
        v->Lis(flux);
        Variantes.Ajoute(std::move(v));
    }
}

// ---- Reader ----

DonneesFlexionsVariantesMLCommun::DonneesFlexionsVariantesMLCommun(UniChemin const &chemin)
    : DonneesFlexionsVariantesML(chemin)
{
    try {
        // No position is stored for table D: it begins right at the end of C, which the base class
        // must have located by now.
        tableD.LisEntete(monFichier, tableC.Fin());
    } catch (nbk::exceptions::TableNonValide const &e) {
        throw nbk::exceptions::ErreurDeserialisation(e.Explication());
    }
    CurseurBorne curseur = DonneCurseur();
    curseur.Positionne(tableD.Fin());
    // Read into a local pointer first; the member is set only once the whole code has been read.
    // Lookups then share this one object.
    auto lu = std::make_shared<nbk::CodeHuffmanUniChaine>();
    try {
        lu->Lis(curseur);
    } catch (nbk::exceptions::TableNonValide const &e) {
        throw nbk::exceptions::ErreurDeserialisation(e.Explication());
    }
    code = std::move(lu);
}

// Null when table A has no entry for the word. The address found is a position within the table's
// data, so the cursor is narrowed to that region before it is moved. The returned word holds its
// own share of the code.
std::shared_ptr<StructureFlexionsVariantesML> DonneesFlexionsVariantesMLCommun::DonneStructureFlexionsVariantes(
    ContextePerso const &, unsigned noMot, bool) const
{
    uint64_t adresse = 0;
    if (!tableA.ChercheAdresse(noMot, adresse))
        return nullptr;
    CurseurBorne donnees = DonneCurseur().Region(tableA.DebutDonnees(), tableA.TailleDonnees());
    donnees.Positionne(adresse);
    auto mot = std::make_shared<StructureFlexionsVariantesMLCommun>(code);
    mot->Lis(donnees);
    return mot;
}

// Works like the word lookup, but a record of table D is a lone spelling, so it is decoded
// directly.
nbk::ChaineN DonneesFlexionsVariantesMLCommun::DonneChainePourNoForme(ContextePerso const &, unsigned noForme) const
{
    uint64_t adresse = 0;
    if (!tableD.ChercheAdresse(noForme, adresse))
        return nbk::ChaineN();
    CurseurBorne donnees = DonneCurseur().Region(tableD.DebutDonnees(), tableD.TailleDonnees());
    donnees.Positionne(adresse);
    return LisGraphie(donnees, *code);
}

// ---- Writer ----

void EcrivainFlexionsVariantes::AjouteMot(Mot const &mot)
{
    if (mot.noMot > NoMotIdFlex::kNoMotMax)
        Refuse("Flexions : numéro de mot trop grand pour les clés");
    auto verifieFlexion = [](uint16_t noFlexion) {
        if (noFlexion > NoMotIdFlex::kNoFlexionMax)
            Refuse("Flexions : numéro de flexion trop grand pour les clés");
    };
    verifieFlexion(mot.noFlexion);
    // The values 0 to kNoVarMax number kNoVarMax + 1 variants, hence the added one.
    if (mot.variantes.size() > NoMotNoVarIdFlex::kNoVarMax + 1u)
        Refuse("Flexions : trop de variantes pour les clés");
    mots[mot.noMot] = mot;
    AjouteForme(mot.noForme, mot.formeCanonique);
    for (Flexion const &f : mot.flexions) {
        verifieFlexion(f.noFlexion);
        AjouteForme(f.noForme, f.graphie);
    }
    for (Variante const &v : mot.variantes) {
        verifieFlexion(v.noFlexion);
        AjouteForme(v.noForme, v.graphie);
        for (Flexion const &f : v.flexions) {
            verifieFlexion(f.noFlexion);
            AjouteForme(f.noForme, f.graphie);
        }
    }
}

// Both checks precede the assignment, so a refused call leaves the table as it was. A second call
// with the same key replaces the list and does not extend it.
void EcrivainFlexionsVariantes::AjoutePaires(NoMotIdFlex const &cle, std::vector<PaireNoFormeRegions> const &paires)
{
    if (!cle.EstRepresentable())
        Refuse("Flexions : mot ou flexion trop grand pour la clé");
    VerifiePaires(paires);
    pairesB[cle.EntierRepresentant()] = paires;
}

// Variant keys have a map of their own, written as table C, because both kinds of key pack into
// plain 32-bit integers and equal integers from the two kinds would otherwise overwrite each
// other.
void EcrivainFlexionsVariantes::AjoutePaires(NoMotNoVarIdFlex const &cle,
                                             std::vector<PaireNoFormeRegions> const &paires)
{
    if (!cle.EstRepresentable())
        Refuse("Flexions : mot, variante ou flexion trop grand pour la clé");
    VerifiePaires(paires);
    pairesC[cle.EntierRepresentant()] = paires;
}

// The last spelling given for a number wins. Number 0 is passed over, so it gets no entry in table
// D and the reader answers it with the empty string.
void EcrivainFlexionsVariantes::AjouteForme(uint32_t noForme, nbk::ChaineN const &graphie)
{
    if (noForme != 0)
        formes[noForme] = graphie;
}

uint64_t EcrivainFlexionsVariantes::Ecris(nbk::FluxSortie &sortie) const
{
    // The stream may already hold other data, so the result is a difference: a start at 100 and an
    // end at 340 return 240.
    uint64_t const debut = sortie.DonnePosition();
    auto calcul = std::make_shared<nbk::CodeHuffmanCalculUniChaine>();
    // This pass must cover each string encoded further down, or a character could be left without
    // a code. A spelling found both in a word and in the map of forms is counted for both, as it
    // is encoded in table A and again in table D.
    for (auto const &[no, mot] : mots) {
        calcul->AugmenteCodeAvecDonnees(mot.formeCanonique);
        for (Flexion const &f : mot.flexions)
            calcul->AugmenteCodeAvecDonnees(f.graphie);
        for (Variante const &v : mot.variantes) {
            calcul->AugmenteCodeAvecDonnees(v.graphie);
            for (Flexion const &f : v.flexions)
                calcul->AugmenteCodeAvecDonnees(f.graphie);
        }
    }
    for (auto const &[no, graphie] : formes)
        calcul->AugmenteCodeAvecDonnees(graphie);
    calcul->ConstruitCodeHuffman();
    // Same object as calcul, seen through its base type. The records below encode with it, so it
    // must be built before this point.
    CodeChaines const code = calcul;

    EcrivainIndexParCle tableA;
    for (auto const &[no, mot] : mots) {
        StructureFlexionsVariantesMLCommun s(code);
        s.NoForme = mot.noForme;
        s.FormeCanonique = mot.formeCanonique;
        s.NoFlexion = mot.noFlexion;
        s.NoMotRacine = mot.noMotRacine;
        for (Flexion const &f : mot.flexions)
            s.Flexions.Ajoute(FlexionDe(f));
        for (Variante const &source : mot.variantes) {
            auto v = std::make_shared<StructureVarianteMLCommun>(code);
            v->NoForme = source.noForme;
            v->Graphie = source.graphie;
            v->NoFlexion = source.noFlexion;
            v->NoVarRacine = source.noVarRacine;
            v->Marques = source.marques;
            for (Flexion const &f : source.flexions)
                v->Flexions.Ajoute(FlexionDe(f));
            s.Variantes.Ajoute(std::move(v));
        }
        // The index takes finished records, so each word is first written to memory.
        nbk::TamponMemoire enregistrement;
        s.Ecris(enregistrement);
        tableA.Ajoute(no, enregistrement);
    }
    // The order A, B, C, D, code is part of the format, as the reader finds D and the code from
    // the end of what precedes them.
    tableA.Ecris(sortie);
    EcrisTablePaires(sortie, pairesB);
    EcrisTablePaires(sortie, pairesC);
    EcrivainIndexParCle tableD;
    for (auto const &[no, graphie] : formes) {
        nbk::TamponMemoire enregistrement;
        EcrisGraphie(enregistrement, *code, graphie);
        tableD.Ajoute(no, enregistrement);
    }
    tableD.Ecris(sortie);
    calcul->Ecris(sortie);
    return sortie.DonnePosition() - debut;
}

} // namespace multilingue
