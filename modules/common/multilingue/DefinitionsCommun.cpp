/*
 * Reads and writes a definitions file made of two keyed tables followed by the string code that
 * their records share. The writer first runs through the strings of its records to build that
 * code, then encodes each record into a buffer and indexes it by its key. The reader loads the
 * table headers and the code once, at construction, then decodes a new record at each lookup.
 * Every list is a count followed by its records, so the writing and reading methods of a type must
 * name the same lists in the same order.
 */
#include "modules/common/multilingue/DefinitionsCommun.h"

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/engine/CurseurBorne.h"

namespace multilingue {

namespace {

// An empty list still writes its count, 0, so that the reader stays in step with the list that
// follows.
template <typename T>
void EcrisListe(nbk::FluxSortie &flux, nbk::ListeC<std::shared_ptr<T>> const &liste)
{
    nbk::SerialiseurVarElias::Ecris(flux, liste.Taille());
    for (auto const &e : liste)
        e->Ecris(flux);
}

// Each record takes at least one byte.
template <typename T, typename Fabrique>
void LisListe(nbk::FluxEntree &flux, nbk::ListeC<std::shared_ptr<T>> &liste, Fabrique &&fabrique)
{
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(flux, &n);
    // The count comes from the file, so it is checked before the loop creates a record.
    CurseurBorne::VerifieCompte(flux, n);
    for (uint64_t i = 0; i < n; ++i) {
        auto e = fabrique();
        e->Lis(flux);
        // Records are appended and the list is never cleared here, so reading expects a newly made
        // owner.
        liste.Ajoute(std::move(e));
    }
}

void Compte(nbk::CodeHuffmanCalculUniChaine &calcul, nbk::ListeC<nbk::ChaineN> const &chaines)
{
    for (nbk::ChaineN const &c : chaines)
        calcul.AugmenteCodeAvecDonnees(c);
}

} // namespace

// With two formulations, no heritage entry and one link, the output is 2, two records, 0, 1, one
// record.
void StructureDefMLCommun::EcrisPropre(nbk::FluxSortie &flux) const
{
    EcrisListe(flux, Formulations);
    EcrisListe(flux, PatrimoinesEncyclopediques);
    EcrisListe(flux, LiensPatrimoines);
}

void StructureDefMLCommun::LisPropre(nbk::FluxEntree &flux)
{
    // Each record made here takes a share of the code, which therefore lives as long as the record
    // does.
    LisListe(flux, Formulations, [this] { return std::make_shared<StructureChMarquesMLCommun>(code); });
    LisListe(flux, PatrimoinesEncyclopediques,
             [this] { return std::make_shared<StructureDefListePatrimoineMLCommun>(code); });
    LisListe(flux, LiensPatrimoines, [this] { return std::make_shared<StructureDefLienUnescoMLCommun>(code); });
}

void StructureDefSuperSensMLCommun::EcrisPropre(nbk::FluxSortie &flux) const
{
    EcrisListe(flux, Sections);
}

void StructureDefSuperSensMLCommun::LisPropre(nbk::FluxEntree &flux)
{
    LisListe(flux, Sections, [this] { return std::make_shared<StructureDefSectionMLCommun>(code); });
}

void StructureDefsMotMLCommun::EcrisPropre(nbk::FluxSortie &flux) const
{
    EcrisListe(flux, SuperSens);
    EcrisListe(flux, Sections);
    EcrisListe(flux, SensLocutions);
}

void StructureDefsMotMLCommun::LisPropre(nbk::FluxEntree &flux)
{
    LisListe(flux, SuperSens, [this] { return std::make_shared<StructureDefSuperSensMLCommun>(code); });
    LisListe(flux, Sections, [this] { return std::make_shared<StructureDefSectionMLCommun>(code); });
    // Locution senses are made without the string code, unlike the other two lists.
    LisListe(flux, SensLocutions, [] { return std::make_shared<StructureSensLocMLCommun>(); });
}

// ---- Reader ----

DonneesDefinitionsMLCommun::DonneesDefinitionsMLCommun(UniChemin const &chemin) : DonneesDefinitionsML(chemin)
{
    auto lu = std::make_shared<nbk::CodeHuffmanUniChaine>();
    try {
        tableMots.LisEntete(monFichier, 0);
        // Each part starts where the one before it ends, so the headers must be read in file order
        // before the code can be found.
        tableDefinitions.LisEntete(monFichier, tableMots.Fin());
        CurseurBorne curseur(monFichier);
        curseur.Positionne(tableDefinitions.Fin());
        lu->Lis(curseur);
    } catch (nbk::exceptions::TableNonValide const &e) {
        // Table errors are rethrown as the deserialisation error, so that a caller has one type to
        // catch for a damaged file.
        throw nbk::exceptions::ErreurDeserialisation(e.Explication());
    }
    code = std::move(lu);
}

std::shared_ptr<StructureDefsMotML> DonneesDefinitionsMLCommun::DonneStructureDefsMot(unsigned noMot)
{
    uint64_t adresse = 0;
    if (!tableMots.ChercheAdresse(noMot, adresse))
        return nullptr;
    // The cursor is confined to the data of this table, so a damaged record cannot read on into
    // the next table.
    CurseurBorne donnees = CurseurBorne(monFichier).Region(tableMots.DebutDonnees(), tableMots.TailleDonnees());
    donnees.Positionne(adresse);
    auto mot = std::make_shared<StructureDefsMotMLCommun>(code);
    mot->Lis(donnees);
    return mot;
}

std::shared_ptr<StructureDefML> DonneesDefinitionsMLCommun::DonneStructureDef(uint64_t cle)
{
    uint64_t adresse = 0;
    // An unknown key is an ordinary result and gives a null pointer, not an exception.
    if (!tableDefinitions.ChercheAdresse(cle, adresse))
        return nullptr;
    CurseurBorne donnees =
        CurseurBorne(monFichier).Region(tableDefinitions.DebutDonnees(), tableDefinitions.TailleDonnees());
    donnees.Positionne(adresse);
    auto def = std::make_shared<StructureDefMLCommun>(code);
    def->Lis(donnees);
    return def;
}

// ---- Writer ----

EcrivainDefinitions::EcrivainDefinitions() : code(std::make_shared<nbk::CodeHuffmanUniChaine>()) {}

void EcrivainDefinitions::AjouteMot(uint32_t noMot, std::shared_ptr<StructureDefsMotMLCommun> mot)
{
    // A second record under the same number replaces the first. The pointer must not be null,
    // since Ecris dereferences it.
    mots[noMot] = std::move(mot);
}

void EcrivainDefinitions::AjouteDefinition(uint64_t cle, std::shared_ptr<StructureDefMLCommun> definition)
{
    definitions[cle] = std::move(definition);
}

uint64_t EcrivainDefinitions::Ecris(nbk::FluxSortie &sortie)
{
    // The size is a difference of positions, so the output may already hold data: from 100 to 350,
    // the result is 250.
    uint64_t const debut = sortie.DonnePosition();
    nbk::CodeHuffmanCalculUniChaine calcul;
    // This pass must cover the strings that the records encode, or the code would be built without
    // their characters. The locution senses are left out, as they take no string code.
    for (auto const &[no, mot] : mots) {
        for (auto const &s : mot->SuperSens) {
            calcul.AugmenteCodeAvecDonnees(s->Titre);
            for (auto const &section : s->Sections)
                calcul.AugmenteCodeAvecDonnees(section->Titre);
        }
        for (auto const &section : mot->Sections)
            calcul.AugmenteCodeAvecDonnees(section->Titre);
    }
    for (auto const &[cle, d] : definitions) {
        calcul.AugmenteCodeAvecDonnees(d->Texte);
        Compte(calcul, d->Exemples);
        Compte(calcul, d->Notes);
        Compte(calcul, d->SousNiveaux);
        Compte(calcul, d->Cartes);
        for (auto const &f : d->Formulations)
            calcul.AugmenteCodeAvecDonnees(f->Chaine);
        for (auto const &p : d->PatrimoinesEncyclopediques) {
            calcul.AugmenteCodeAvecDonnees(p->TexteCarte);
            calcul.AugmenteCodeAvecDonnees(p->TexteSurligne);
            Compte(calcul, p->Cartes);
        }
        for (auto const &l : d->LiensPatrimoines) {
            calcul.AugmenteCodeAvecDonnees(l->Adresse);
            calcul.AugmenteCodeAvecDonnees(l->Titre);
        }
    }
    // The code can be built only once the last string is counted, and must be ready before any
    // record is encoded.
    calcul.ConstruitCodeHuffman();
    // The records hold this very code: give it the built one.
    *code = calcul;

    EcrivainIndexParCle tableMots;
    // The map hands the records to the index in ascending order of their numbers, whatever the
    // order in which they were added.
    for (auto const &[no, mot] : mots) {
        nbk::TamponMemoire enregistrement;
        mot->Ecris(enregistrement);
        tableMots.Ajoute(no, enregistrement);
    }
    EcrivainIndexParCle tableDefinitions;
    for (auto const &[cle, d] : definitions) {
        nbk::TamponMemoire enregistrement;
        d->Ecris(enregistrement);
        tableDefinitions.Ajoute(cle, enregistrement);
    }
    // The constructor of the reader relies on this order: words, definitions, then the code.
    tableMots.Ecris(sortie);
    tableDefinitions.Ecris(sortie);
    calcul.Ecris(sortie);
    return sortie.DonnePosition() - debut;
}

} // namespace multilingue
