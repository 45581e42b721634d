/*
 * Reads and writes a file of two keyed indexes followed by the string code and the two languages.
 * The reader's constructor loads the code and languages first, because CreeTraduction needs them
 * to decode a record; the precompiled lists hold plain numbers and are read without the code. The
 * writer gathers everything in maps, then Ecris passes over the strings twice, once to count
 * characters and once to write the records with the code built from those counts. The order of the
 * writes in Ecris must match the order of the reads in the constructor and in LisPrecompilees.
 */
#include "modules/common/dicoml/TraductionsML.h"

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"

namespace {

// The byte is checked before the cast, so a damaged file raises TableNonValide here instead of
// giving an eLangue with no meaning.
eLangue LisLangue(nbk::FluxEntree &flux)
{
    unsigned char octet = 0;
    nbk::Serialiseur<unsigned char>::Lis(flux, &octet);
    if (octet != 1 && octet != 2)
        throw nbk::exceptions::TableNonValide(UniChaine(u"traductions : langue inconnue"));
    return static_cast<eLangue>(octet);
}

// A stand-in that writes the source translation's fields with the file's code.
class TraductionCodee : public StructureTraduction {
public:
    TraductionCodee(StructureTraduction const &modele, nbk::CodeHuffmanUniChaine &code)
        : StructureTraduction(modele), code(code), cible(modele.LangueCible()), source(modele.LangueSource())
    {
    }
    eLangue LangueCible() const override { return cible; }
    eLangue LangueSource() const override { return source; }
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return code; }

private:
    // Held by reference: the code must outlive this object, which Ecris makes as a temporary for
    // one record.
    nbk::CodeHuffmanUniChaine &code;
    eLangue cible;
    eLangue source;
};

} // namespace

DonneesTraductionsFichier::DonneesTraductionsFichier(UniChemin const &chemin)
    : DonneesTraductions(chemin), code(std::make_shared<nbk::CodeHuffmanUniChaine>())
{
    nbk::TamponMemoire flux = Fichier().NouveauTamponEnPretantDonnees();
    // Nothing records where the code table starts: it is found from the end of the second index.
    flux.Positionne(Table2().Fin());
    code->Lis(flux);
    source = LisLangue(flux);
    cible = LisLangue(flux);
}

std::unique_ptr<StructureTraduction> DonneesTraductionsFichier::CreeTraduction(uint32_t numero) const
{
    nbk::TamponMemoire enregistrement;
    if (!Table1().Cherche(numero, enregistrement))
        return nullptr;
    // The translation shares ownership of the code, so the code stays alive even if the
    // translation outlives this reader.
    auto traduction = std::make_unique<TraductionML>(code, source, cible);
    traduction->Lis(enregistrement);
    return traduction;
}

namespace {

std::vector<TraductionPrecompilee> LisPrecompilees(nbk::TamponMemoire &liste)
{
    std::vector<TraductionPrecompilee> entrees;
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(liste, &n);
    // An entry takes 4 + 1 + 3 = 8 bytes, so 20 bytes left allow at most 2 entries. Checking
    // before resize keeps a damaged count from asking for a huge allocation, and dividing avoids
    // the overflow that n * 8 could have.
    if (n > liste.DonneNbOctetsRestants() / 8)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"traductions : compte plus grand que les données"));
    entrees.resize(n);
    for (TraductionPrecompilee &e : entrees) {
        nbk::Serialiseur<unsigned int>::Lis(liste, &e.noMotCible);
        nbk::Serialiseur<unsigned char>::Lis(liste, &e.drapeaux);
        // These bytes must be read even if unused, or the next entry would start 3 bytes too
        // early.
        for (uint8_t &o : e.reserve)
            nbk::Serialiseur<unsigned char>::Lis(liste, &o);
    }
    return entrees;
}

} // namespace

std::vector<TraductionPrecompilee> DonneesTraductionsFichier::DonneTraductionsPrecompilees(uint32_t noMot) const
{
    nbk::TamponMemoire liste;
    if (!Table2().Cherche(noMot, liste))
        return {};
    return LisPrecompilees(liste);
}

void DonneesTraductionsFichier::PourChaqueMotAvecPrecompilees(
    uint32_t noMax, std::function<void(uint32_t, std::vector<TraductionPrecompilee> const &)> const &f) const
{
    IndexParCle const &table = Table2();
    uint64_t precedente = 0;
    for (uint64_t i = 0; i < table.NbEntrees(); ++i) {
        uint64_t const cle = table.CleEntree(i);
        // Out of order, the table would give one number twice or hide one from
        // the look-ups that DonneTraductionsPrecompilees makes.
        if (i > 0 && cle <= precedente)
            throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"traductions : numéros hors d’ordre"));
        // Set before the skip below, so a key 0 in first place still takes part in the order check
        // of the next key.
        precedente = cle;
        if (cle == 0)
            continue;
        // Keys increase, so nothing after this one can be in range. The entries beyond are neither
        // read nor checked, and the cast to uint32_t below cannot lose bits.
        if (cle > noMax)
            break;
        nbk::TamponMemoire liste;
        table.EnregistrementEntree(i, liste);
        f(uint32_t(cle), LisPrecompilees(liste));
    }
}

void EcrivainTraductionsML::Ajoute(uint32_t numero, StructureTraduction const &traduction)
{
    // Keep the fields only: the stand-in needs a code, given when writing.
    struct Champs : StructureTraduction {
        explicit Champs(StructureTraduction const &t) : StructureTraduction(t), c(t.LangueCible()), s(t.LangueSource()) {}
        eLangue LangueCible() const override { return c; }
        eLangue LangueSource() const override { return s; }
        // Reaching this means a record was being written straight from the kept copy; Ecris goes
        // through TraductionCodee instead.
        nbk::CodeHuffmanUniChaine &DonneCode() const override { throw std::logic_error("no code yet"); }
        eLangue c, s;
    };
    traductions[numero] = std::make_shared<Champs>(traduction);
}

void EcrivainTraductionsML::AjoutePrecompilee(uint32_t noMot, TraductionPrecompilee const &entree)
{
    // Entries stay in the order of the calls, and the same entry given twice is written twice.
    precompilees[noMot].push_back(entree);
}

uint64_t EcrivainTraductionsML::Ecris(nbk::FluxSortie &sortie) const
{
    uint64_t const debut = sortie.DonnePosition();
    nbk::CodeHuffmanCalculUniChaine calcul;
    calcul.InitialisationConstruction();
    // The code is built from these counts alone. A string field added to the record must be added
    // to this list too, or its characters may have no code when the record is written.
    for (auto const &[numero, t] : traductions)
        for (nbk::ChaineN const *c :
             {&t->PreteFormulation(), &t->PreteContexte(), &t->PreteContexteGrammaticalSource(),
              &t->PreteContexteGrammaticalCible(), &t->PreteExempleGrammaticalSource(),
              &t->PreteExempleGrammaticalCible(), &t->PretePrefixe(), &t->PreteForme(), &t->PreteSuffixe(),
              &t->PreteSujet(), &t->PreteObjet()})
            calcul.AugmenteCodeAvecDonnees(*c);
    // With no translation, or only empty strings, there would be no character to build a code
    // from; one space gives it a single symbol.
    if (calcul.NbCaracteresComptes() == 0)
        calcul.AugmenteFrequence(u' ');
    // Must follow the last count and precede the first record, which is written with the finished
    // code.
    calcul.ConstruitCodeHuffman();

    EcrivainIndexParCle table1;
    for (auto const &[numero, t] : traductions) {
        nbk::TamponMemoire enregistrement;
        TraductionCodee(*t, calcul).Ecris(enregistrement);
        table1.Ajoute(numero, enregistrement);
    }
    EcrivainIndexParCle table2;
    // The map gives word numbers in strictly increasing order, as PourChaqueMotAvecPrecompilees
    // requires when it reads them back.
    for (auto const &[mot, entrees] : precompilees) {
        nbk::TamponMemoire liste;
        nbk::SerialiseurVarElias::Ecris(liste, entrees.size());
        for (TraductionPrecompilee const &e : entrees) {
            nbk::Serialiseur<unsigned int>::Ecris(liste, e.noMotCible);
            nbk::Serialiseur<unsigned char>::Ecris(liste, e.drapeaux);
            for (uint8_t o : e.reserve)
                nbk::Serialiseur<unsigned char>::Ecris(liste, o);
        }
        table2.Ajoute(mot, liste);
    }
    table1.Ecris(sortie);
    table2.Ecris(sortie);
    calcul.Ecris(sortie);
    nbk::Serialiseur<unsigned char>::Ecris(sortie, static_cast<unsigned char>(source));
    nbk::Serialiseur<unsigned char>::Ecris(sortie, static_cast<unsigned char>(cible));
    // A difference of positions, so the count is right even when the stream already held data.
    return sortie.DonnePosition() - debut;
}
