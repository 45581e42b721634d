/*
 * Reads and writes senses whose texts share one Huffman code per file. The reader loads that code
 * once and hands it to each record it decodes. The writer holds its senses until Ecris, since the
 * code needs the texts counted first and the records need the code.
 */
#include "modules/common/dicoml/SensML.h"

#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"

DonneesSensMLFichier::DonneesSensMLFichier(UniChemin const &chemin, DonneesTraductions const *traductions)
    : DonneesSensML(chemin), code(std::make_shared<nbk::CodeHuffmanUniChaine>()), traductions(traductions)
{
    nbk::TamponMemoire flux = Fichier().NouveauTamponEnPretantDonnees();
    // The base constructor has already run, so the index can tell where it ends, which is where
    // the code table starts.
    flux.Positionne(Index().Fin());
    code->Lis(flux);
}

std::shared_ptr<StructureSensML> DonneesSensMLFichier::DonneSens(uint32_t idSens) const
{
    nbk::TamponMemoire enregistrement;
    if (!Index().Cherche(idSens, enregistrement))
        return nullptr;
    auto sens = std::make_shared<SensML>(code);
    sens->Lis(enregistrement);
    return sens;
}

void EcrivainSensML::Ajoute(uint32_t numero, StructureSensML const &s)
{
    // The source's code is not kept, so a record read with another file's code can be added: Ecris
    // encodes its texts afresh.
    sens[numero] = Donnees{s.textes, s.marques, s.traductions, s.nombres, s.indicateur};
}

uint64_t EcrivainSensML::Ecris(nbk::FluxSortie &sortie) const
{
    uint64_t const debut = sortie.DonnePosition();
    auto calcul = std::make_shared<nbk::CodeHuffmanCalculUniChaine>();
    calcul->InitialisationConstruction();
    for (auto const &[numero, d] : sens)
        for (nbk::ChaineN const &texte : d.textes)
            calcul->AugmenteCodeAvecDonnees(texte);
    // A code needs at least one character besides the escape.
    if (calcul->NbCaracteresComptes() == 0)
        calcul->AugmenteFrequence(u' ');
    calcul->ConstruitCodeHuffman();
    // One object encodes the records and is later written as the table, so the two match.
    std::shared_ptr<nbk::CodeHuffmanUniChaine> const code = calcul;
    EcrivainIndexParCle index;
    for (auto const &[numero, d] : sens) {
        SensML s(code);
        s.textes = d.textes;
        s.marques = d.marques;
        s.traductions = d.traductions;
        s.nombres = d.nombres;
        s.indicateur = d.indicateur;
        nbk::TamponMemoire enregistrement;
        s.Ecris(enregistrement);
        index.Ajoute(numero, enregistrement);
    }
    index.Ecris(sortie);
    calcul->Ecris(sortie);
    return sortie.DonnePosition() - debut;
}
