/*
 * Stores synonym records as trees whose nodes share one code state. Reading goes down the tree:
 * each LisEnfants builds its children with that state, and with a depth where groups can nest,
 * then lets them read themselves. Writing follows the same order of lists, so a change to one
 * EcrisEnfants must be matched in its LisEnfants. The writer goes through the trees twice, first
 * to count characters and then to encode, switching the shared state between the passes.
 */
#include "modules/common/dicoml/SynonymesML.h"

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"

namespace dicoml {

namespace {

// Holds a damaged count to the bytes left after it, so that LisListe cannot be sent round a near
// endless loop: with 3 bytes left, a count of 3 passes and 4 raises.
uint64_t LisCompte(nbk::FluxEntree &entree)
{
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(entree, &n);
    if (n > entree.DonneNbOctetsRestants())
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"synonymes : compte plus grand que les données"));
    return n;
}

// Groups sit at even depths and marked sub-groups at odd ones, starting from a group at 0. A group
// at depth 32 still passes and may create a marked sub-group at 33, whose LisEnfants then raises
// before it reads a child.
void VerifieProfondeur(int profondeur)
{
    if (profondeur > kProfondeurMax)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"synonymes : groupes imbriqués trop profondément"));
}

template <typename T>
uint64_t EcrisListe(nbk::FluxSortie &sortie, nbk::ListeC<std::shared_ptr<T>> const &liste)
{
    uint64_t const debut = nbk::SerialiseurVarElias::Ecris(sortie, liste.Taille());
    for (auto const &enfant : liste)
        enfant->Ecris(sortie);
    return debut;
}

// The factory gives each child its code and depth before the child reads itself; the child joins
// the list only once its read has succeeded.
template <typename T, typename Fabrique>
void LisListe(nbk::FluxEntree &entree, nbk::ListeC<std::shared_ptr<T>> &liste, Fabrique &&fabrique)
{
    uint64_t const n = LisCompte(entree);
    for (uint64_t i = 0; i < n; ++i) {
        auto enfant = fabrique();
        enfant->Lis(entree);
        liste.Ajoute(std::move(enfant));
    }
}

} // namespace

uint64_t SynGroupeML::EcrisEnfants(nbk::FluxSortie &sortie) const
{
    return EcrisListe(sortie, synsMarques);
}

void SynGroupeML::LisEnfants(nbk::FluxEntree &entree)
{
    VerifieProfondeur(profondeur);
    LisListe(entree, synsMarques, [this] { return std::make_shared<SynsMarquesML>(code, profondeur + 1); });
}

uint64_t SynSuperSensML::EcrisEnfants(nbk::FluxSortie &sortie) const
{
    return EcrisListe(sortie, groupes);
}

void SynSuperSensML::LisEnfants(nbk::FluxEntree &entree)
{
    LisListe(entree, groupes, [this] { return std::make_shared<SynGroupeML>(code, 0); });
}

uint64_t SynsMarquesML::EcrisEnfants(nbk::FluxSortie &sortie) const
{
    // The result is the one from the first list's count, the first thing written here; the second
    // list's is dropped.
    uint64_t const debut = EcrisListe(sortie, syns);
    EcrisListe(sortie, groupes);
    return debut;
}

void SynsMarquesML::LisEnfants(nbk::FluxEntree &entree)
{
    VerifieProfondeur(profondeur);
    LisListe(entree, syns, [this] { return std::make_shared<SynML>(code); });
    LisListe(entree, groupes, [this] { return std::make_shared<SynGroupeML>(code, profondeur + 1); });
}

uint64_t SynsMotML::EcrisEnfants(nbk::FluxSortie &sortie) const
{
    uint64_t const debut = EcrisListe(sortie, superSens);
    EcrisListe(sortie, sens);
    return debut;
}

void SynsMotML::LisEnfants(nbk::FluxEntree &entree)
{
    LisListe(entree, superSens, [this] { return std::make_shared<SynSuperSensML>(code); });
    LisListe(entree, sens, [this] { return std::make_shared<SynSensML>(code); });
}

DonneesSynonymesML::DonneesSynonymesML(UniChemin const &chemin)
    : DonneesSynonymes(chemin), code(std::make_shared<EtatCodeSynonymes>())
{
    // Each part is found from the end of the one before: the fifth index starts where the fourth,
    // Table(3), ends, and the code table starts where the fifth ends.
    groupesParNumero.LisEntete(Fichier(), Table(3).Fin());
    nbk::TamponMemoire flux = Fichier().NouveauTamponEnPretantDonnees();
    flux.Positionne(groupesParNumero.Fin());
    code->code.Lis(flux);
}

std::shared_ptr<StructureSynGroupe> DonneesSynonymesML::DonneGroupe(uint32_t numero) const
{
    nbk::TamponMemoire enregistrement;
    if (!groupesParNumero.Cherche(numero, enregistrement))
        return nullptr;
    // A group fetched by number is a root, so its depth starts again at 0.
    auto groupe = std::make_shared<SynGroupeML>(code, 0);
    groupe->Lis(enregistrement);
    return groupe;
}

// Table 0 holds synonyms and table 1 antonyms. A word without a record gives null, which callers
// must expect.
std::shared_ptr<StructureSynsMot> DonneesSynonymesML::Lis(int table, uint32_t noMot) const
{
    nbk::TamponMemoire enregistrement;
    if (!Table(table).Cherche(noMot, enregistrement))
        return nullptr;
    auto mot = std::make_shared<SynsMotML>(code);
    mot->Lis(enregistrement);
    return mot;
}

std::shared_ptr<StructureSynsMot> DonneesSynonymesML::DonneStructureSynsMot(uint32_t noMot) const
{
    return Lis(0, noMot);
}

std::shared_ptr<StructureSynsMot> DonneesSynonymesML::DonneStructureAntonymesMot(uint32_t noMot) const
{
    return Lis(1, noMot);
}

EcrivainSynonymesML::EcrivainSynonymesML() : code(std::make_shared<EtatCodeSynonymes>()) {}

void EcrivainSynonymesML::AjouteSynonymes(uint32_t noMot, std::shared_ptr<StructureSynsMot const> mot)
{
    // Only the pointer is kept: it must not be null, and a change made to the record before Ecris
    // ends up in the file.
    mots[0][noMot] = std::move(mot);
}

void EcrivainSynonymesML::AjouteAntonymes(uint32_t noMot, std::shared_ptr<StructureSynsMot const> mot)
{
    mots[1][noMot] = std::move(mot);
}

void EcrivainSynonymesML::AjouteGroupes(DonneesSynonymes::Groupe groupe, uint32_t cle, nbk::ListeC<uint32_t> numeros)
{
    groupes[groupe == DonneesSynonymes::kGroupe1 ? 1 : 0][cle] = std::move(numeros);
}

void EcrivainSynonymesML::AjouteGroupe(uint32_t numero, std::shared_ptr<StructureSynGroupe const> groupe)
{
    groupesNumerotes[numero] = std::move(groupe);
}

uint64_t EcrivainSynonymesML::Ecris(nbk::FluxSortie &sortie) const
{
    uint64_t const debut = sortie.DonnePosition();
    // First pass: every text goes through the calculator, written with a
    // provisional code whose bytes are thrown away.
    nbk::CodeHuffmanCalculUniChaine calcul;
    calcul.InitialisationConstruction();
    calcul.AugmenteFrequence(u' ');
    calcul.ConstruitCodeHuffman();
    // Records reach the code and the calculator through the shared state, not through arguments.
    // That is why they must be built with Code(): a record holding another state would not be
    // counted here.
    code->code = calcul;
    code->calcul = &calcul;
    // Starts the counts again, so that the space added for the provisional code does not weigh in
    // the final one.
    calcul.InitialisationConstruction();
    for (auto const &table : mots)
        for (auto const &[noMot, mot] : table) {
            nbk::TamponMemoire brouillon;
            mot->Ecris(brouillon);
        }
    for (auto const &[numero, groupe] : groupesNumerotes) {
        nbk::TamponMemoire brouillon;
        groupe->Ecris(brouillon);
    }
    // The calculator is local to this call, and the second pass must encode without counting.
    code->calcul = nullptr;
    if (calcul.NbCaracteresComptes() == 0)
        calcul.AugmenteFrequence(u' ');
    calcul.ConstruitCodeHuffman();
    // Replaces the provisional code in the state the records share, so the same trees now encode
    // with the final one.
    code->code = calcul;

    for (auto const &table : mots) {
        EcrivainIndexParCle index;
        for (auto const &[noMot, mot] : table) {
            nbk::TamponMemoire enregistrement;
            mot->Ecris(enregistrement);
            index.Ajoute(noMot, enregistrement);
        }
        index.Ecris(sortie);
    }
    // These two tables hold only numbers, so the counting pass had no need to visit them.
    for (auto const &table : groupes) {
        EcrivainIndexParCle index;
        for (auto const &[cle, numeros] : table) {
            nbk::TamponMemoire liste;
            nbk::SerialiseurVarElias::Ecris(liste, numeros.Taille());
            for (uint32_t n : numeros)
                nbk::Serialiseur<unsigned int>::Ecris(liste, n);
            index.Ajoute(cle, liste);
        }
        index.Ecris(sortie);
    }
    EcrivainIndexParCle numerotes;
    for (auto const &[numero, groupe] : groupesNumerotes) {
        nbk::TamponMemoire enregistrement;
        groupe->Ecris(enregistrement);
        numerotes.Ajoute(numero, enregistrement);
    }
    numerotes.Ecris(sortie);
    // Written last from the calculator that gave the records their code; the reader looks for it
    // right after the fifth index.
    calcul.Ecris(sortie);
    return sortie.DonnePosition() - debut;
}

} // namespace dicoml
