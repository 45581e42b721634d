/*
 * Writes and reads the records of the synonym data, and looks up group numbers in a mapped synonym
 * file. The records carry no field tags here, so each Lis must take the fields in exactly the
 * order its Ecris put them. Texts go through the Huffman code supplied by DonneCode, and counts
 * and most numbers through SerialiseurVarElias. DonneesSynonymes maps the file, locates its
 * consecutive tables once in Ouvre, and then answers DonneGroupes from them.
 */
#include "libparlance/readers/StructuresSynonymes.h"

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libparlance/engine/LectureListes_p.h"

CodageChainesSyn::~CodageChainesSyn() = default;
StructureSynsMarques::~StructureSynsMarques() = default;
StructureSynsMot::~StructureSynsMot() = default;

void CodageChainesSyn::EcrisTexte(nbk::FluxSortie &sortie, nbk::ChaineN const &texte) const
{
    // When a code calculation is present, writing also feeds it the text. The text is still
    // encoded afterwards, so DonneCode must be usable in that case too.
    if (nbk::CodeHuffmanCalculUniChaine *calcul = DonneCalculCode())
        calcul->AugmenteCodeAvecDonnees(texte);
    DonneCode().EncodeTouteLaChaineAvecLongueur(texte, sortie);
}

void CodageChainesSyn::LisTexte(nbk::FluxEntree &entree, nbk::ChaineN &texte) const
{
    lecturelistes::LisChaineCodee(DonneCode(), entree, texte);
}

nbk::ChaineN StructureSyn::DonneFormeComplete() const
{
    nbk::ChaineN complete(prefixe);
    complete += forme;
    complete += suffixe;
    return complete;
}

bool StructureSyn::ContientPrefOuSuffOuContexte() const
{
    return !prefixe.EstVide() || !suffixe.EstVide() || !contexte.EstVide();
}

bool StructureSyn::operator<(StructureSyn const &autre) const
{
    // Only the joined prefix, form and suffix are ordered. "a" + "bc" and "ab" + "c" are therefore
    // equivalent, as are entries that differ only by context or displayed form.
    return DonneFormeComplete() < autre.DonneFormeComplete();
}

uint64_t StructureSyn::Ecris(nbk::FluxSortie &sortie) const
{
    uint64_t const debut = sortie.DonnePosition();
    for (nbk::ChaineN const *texte : {&prefixe, &forme, &formeAffichee, &suffixe, &contexte})
        EcrisTexte(sortie, *texte);
    for (uint32_t nombre : {noMot, valeurA, cleGroupes, valeurB})
        nbk::SerialiseurVarElias::Ecris(sortie, nombre);
    return debut;
}

void StructureSyn::Lis(nbk::FluxEntree &entree)
{
    // Must list the same fields in the same order as Ecris: a swap would still read, but put texts
    // or numbers in the wrong members.
    for (nbk::ChaineN *texte : {&prefixe, &forme, &formeAffichee, &suffixe, &contexte})
        LisTexte(entree, *texte);
    for (uint32_t *nombre : {&noMot, &valeurA, &cleGroupes, &valeurB})
        nbk::SerialiseurVarElias::Lis(entree, nombre);
}

uint64_t StructureSynSens::EcrisGroupes(nbk::FluxSortie &sortie, nbk::ListeC<InfoGroupeSyn> const &liste) const
{
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(sortie, liste.Taille());
    for (InfoGroupeSyn const &info : liste) {
        EcrisTexte(sortie, info.libelle);
        nbk::SerialiseurVarElias::Ecris(sortie, info.numero);
    }
    return debut;
}

void StructureSynSens::LisGroupes(nbk::FluxEntree &entree, nbk::ListeC<InfoGroupeSyn> &liste) const
{
    // A group takes at least its label's count and its number.
    uint64_t const n = lecturelistes::LisCompte(entree);
    // Checked before the loop so that a corrupt count cannot drive it. With 10 bytes left, 5
    // groups are accepted and 6 throw. Dividing the remaining size, rather than doubling n, keeps
    // a huge count from overflowing.
    if (n > entree.DonneNbOctetsRestants() / 2)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"groupes : compte plus grand que les données"));
    for (uint64_t i = 0; i < n; ++i) {
        InfoGroupeSyn info;
        LisTexte(entree, info.libelle);
        nbk::SerialiseurVarElias::Lis(entree, &info.numero);
        // Groups are appended to what the list holds, which is why both callers empty it first.
        liste.Ajoute(std::move(info));
    }
}

uint64_t StructureSynSens::Ecris(nbk::FluxSortie &sortie) const
{
    uint64_t const debut = EcrisGroupes(sortie, groupes);
    nbk::SerialiseurVarElias::Ecris(sortie, numero);
    return debut;
}

void StructureSynSens::Lis(nbk::FluxEntree &entree)
{
    groupes.Vide();
    LisGroupes(entree, groupes);
    nbk::SerialiseurVarElias::Lis(entree, &numero);
}

namespace {

// The group lists of groups are read and written as those of senses.
class GroupesSyn : public StructureSynSens {
public:
    // Keeps a reference to the record whose codes it borrows, so it must not outlive that record.
    // It is used as a temporary within a single statement.
    explicit GroupesSyn(CodageChainesSyn const &codage) : codage(codage) {}
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return codage.DonneCode(); }
    nbk::CodeHuffmanCalculUniChaine *DonneCalculCode() const override { return codage.DonneCalculCode(); }
    using StructureSynSens::EcrisGroupes;
    using StructureSynSens::LisGroupes;

private:
    CodageChainesSyn const &codage;
};

} // namespace

uint64_t StructureSynGroupe::Ecris(nbk::FluxSortie &sortie) const
{
    // Children come first in a group, before its own fields, whereas StructureSynsMarques writes
    // its marks before its children. Lis follows the same order in each case.
    uint64_t const debut = EcrisEnfants(sortie);
    lecturelistes::EcrisListe(sortie, marques);
    // Passing *this makes the group labels use the same Huffman code, and the same calculation if
    // there is one, as the record's own label.
    GroupesSyn(*this).EcrisGroupes(sortie, groupes);
    EcrisTexte(sortie, libelle);
    nbk::SerialiseurVarElias::Ecris(sortie, nombre1);
    nbk::SerialiseurVarElias::Ecris(sortie, nombre2);
    nbk::Serialiseur<unsigned char>::Ecris(sortie, type);
    return debut;
}

void StructureSynGroupe::Lis(nbk::FluxEntree &entree)
{
    LisEnfants(entree);
    lecturelistes::LisListe(entree, marques);
    groupes.Vide();
    GroupesSyn(*this).LisGroupes(entree, groupes);
    LisTexte(entree, libelle);
    nbk::SerialiseurVarElias::Lis(entree, &nombre1);
    nbk::SerialiseurVarElias::Lis(entree, &nombre2);
    nbk::Serialiseur<unsigned char>::Lis(entree, &type);
}

uint64_t StructureSynSuperSens::Ecris(nbk::FluxSortie &sortie) const
{
    uint64_t const debut = EcrisEnfants(sortie);
    EcrisTexte(sortie, libelle);
    return debut;
}

void StructureSynSuperSens::Lis(nbk::FluxEntree &entree)
{
    LisEnfants(entree);
    LisTexte(entree, libelle);
}

uint64_t StructureSynsMarques::Ecris(nbk::FluxSortie &sortie) const
{
    uint64_t const debut = lecturelistes::EcrisListe(sortie, marques);
    EcrisEnfants(sortie);
    return debut;
}

void StructureSynsMarques::Lis(nbk::FluxEntree &entree)
{
    lecturelistes::LisListe(entree, marques);
    LisEnfants(entree);
}

uint64_t StructureSynsMot::Ecris(nbk::FluxSortie &sortie) const
{
    uint64_t const debut = lecturelistes::EcrisListe(sortie, marques);
    nbk::SerialiseurVarElias::Ecris(sortie, nombre);
    EcrisEnfants(sortie);
    return debut;
}

uint64_t StructureSynsMot::EcrisEnfants(nbk::FluxSortie &sortie) const
{
    // Writes no byte and returns the current position. LisEnfants below consumes nothing in turn;
    // if only one of the two changed, whatever follows the record would be read from the wrong
    // place.
    return sortie.DonnePosition();
}

void StructureSynsMot::Lis(nbk::FluxEntree &entree)
{
    lecturelistes::LisListe(entree, marques);
    nbk::SerialiseurVarElias::Lis(entree, &nombre);
    LisEnfants(entree);
}

void StructureSynsMot::LisEnfants(nbk::FluxEntree &) {}

DonneesSynonymes::DonneesSynonymes(UniChemin const &chemin) : chemin(chemin)
{
    Ouvre();
}

DonneesSynonymes::DonneesSynonymes(DonneesSynonymes const &autre) : chemin(autre.chemin)
{
    // The file is mapped again instead of copying the tables, because those of the other object
    // refer to its own mapping.
    Ouvre();
}

DonneesSynonymes &DonneesSynonymes::operator=(DonneesSynonymes const &autre)
{
    if (this != &autre) {
        // Ouvre reads chemin, so the new path has to be in place before the call. The old one is
        // kept to be restored if opening throws.
        UniChemin const ancien = std::exchange(chemin, autre.chemin);
        try {
            Ouvre(); // keeps the former state when the file cannot be mapped
        } catch (...) {
            chemin = ancien;
            throw;
        }
    }
    return *this;
}

DonneesSynonymes::~DonneesSynonymes() = default;

void DonneesSynonymes::Ouvre()
{
    // Everything is built in local variables first, so a failure while mapping or reading a header
    // leaves the current tables and mapping untouched.
    auto nouveau = std::make_unique<nbk::FichierMMap>(chemin, 2);
    std::array<IndexParCle, kNbTables> nouvelles;
    uint64_t debut = 0;
    for (IndexParCle &table : nouvelles) {
        table.LisEntete(*nouveau, debut);
        // Each table begins where the previous one ends, so the headers must be read in file order
        // even to reach the last table.
        debut = table.Fin();
    }
    // The tables lend the mapping: replace them together.
    tables = nouvelles;
    // Moving the pointer does not move the mapped object, so the new tables stay valid. The former
    // mapping is released here, once no table refers to it.
    fichier = std::move(nouveau);
}

nbk::ListeC<uint32_t> DonneesSynonymes::DonneGroupes(Groupe groupe, uint32_t cle) const
{
    // kGroupe1 selects the table at index 3, and any other value the one at index 2.
    return Groupes(tables[groupe == kGroupe1 ? 3 : 2], cle);
}

nbk::ListeC<uint32_t> DonneesSynonymes::Groupes(IndexParCle const &table, uint32_t cle) const
{
    nbk::ListeC<uint32_t> groupes;
    nbk::TamponMemoire liste;
    // A key that is not in the table gives an empty list, not an error.
    if (!table.Cherche(cle, liste))
        return groupes;
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(liste, &n);
    // Each number takes four bytes: with 12 bytes left, a count of 3 is accepted and 4 throws
    // before anything is read.
    if (n > liste.DonneNbOctetsRestants() / 4)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"groupes : compte plus grand que les données"));
    for (uint64_t i = 0; i < n; ++i) {
        uint32_t numero = 0;
        nbk::Serialiseur<unsigned int>::Lis(liste, &numero);
        groupes.Ajoute(numero);
    }
    return groupes;
}
