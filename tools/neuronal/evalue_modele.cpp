// evalue_modele: a neural correction model measured against a file of reference
// annotations, for the language modules' tooling. It loads the ONNX model on the
// runtime the engine finds, builds the tokenizer of the model's architecture
// from its data files, corrects every sentence of the annotated file batch by
// batch and writes each disagreement and the totals on the standard error stream.
//
//   evalue_modele --modele <model.onnx> --annotations <file.json>
//                 --donnees <vocabulary or SentencePiece model>
//                 [--octets <BPE byte table> --fusions <BPE merges>]
//                 [--architecture <name>] [--minuscules] [--types-multiples]
//                 [--classes <name of class 1>,<name of class 2>,...]
//
// The architecture is the model's own ("NomModele" in its metadata) unless named.
// Exit status: 0 when the evaluation ran, 1 when it could not (the reason on the
// standard error stream), 2 on a usage error.

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/models/ConstantesNeuronales.h"
#include "libparlance/models/Interpreteurs.h"
#include "libparlance/models/Moteur.h"
#include "libparlance/models/UsineJetoniseur.h"
#include "tools/OptionsOutil.h"

namespace {

using namespace AnalyseNeuronale;

class MoteurEvaluation : public Moteur {
public:
    MoteurEvaluation(std::shared_ptr<Jetoniseur> jetoniseur, std::shared_ptr<Interpreteur> interpreteur,
                     std::vector<std::string> noms, bool typesMultiples)
        : Moteur(std::move(jetoniseur), std::move(interpreteur)), nomsClasses(std::move(noms)),
          typeUnique(!typesMultiples)
    {
    }
    using Moteur::Compare;

    int ClasseSansCorrection() const override { return 0; }
    nbk::ChaineN NomClasseCorrection(int classe) const override
    {
        if (classe >= 1 && static_cast<std::size_t>(classe) <= nomsClasses.size())
            return nbk::ChaineN(nomsClasses[static_cast<std::size_t>(classe) - 1], nbk::ChaineN::kCodageUTF8);
        return nbk::ChaineN(std::to_string(classe), nbk::ChaineN::kCodageUTF8);
    }
    bool AnnotationsAvecTypeUnique() const override { return typeUnique; }

private:
    std::vector<std::string> nomsClasses;
    bool typeUnique;
};

UniChemin Chemin(std::string const &s)
{
    return UniChemin(QString::fromLocal8Bit(s.c_str()));
}

std::vector<std::string> Noms(std::string const &liste)
{
    std::vector<std::string> noms;
    std::size_t debut = 0;
    while (debut <= liste.size()) {
        std::size_t const virgule = liste.find(',', debut);
        std::size_t const fin = virgule == std::string::npos ? liste.size() : virgule;
        noms.push_back(liste.substr(debut, fin - debut));
        if (virgule == std::string::npos)
            break;
        debut = virgule + 1;
    }
    return noms;
}

int Usage()
{
    std::fprintf(stderr, "usage: evalue_modele --modele <model.onnx> --annotations <file.json> --donnees <file>\n"
                         "       [--octets <file> --fusions <file>] [--architecture <name>] [--minuscules]\n"
                         "       [--types-multiples] [--classes <name>,<name>,...]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    std::string modele, annotations, donnees, octets, fusions, architecture, classes;
    bool minuscules = false, typesMultiples = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view const a = argv[i];
        bool const valeur = i + 1 < argc;
        if (EstOption(a, "minuscules"))
            minuscules = true;
        else if (EstOption(a, "types-multiples"))
            typesMultiples = true;
        else if (valeur && EstOption(a, "modele"))
            modele = argv[++i];
        else if (valeur && EstOption(a, "annotations"))
            annotations = argv[++i];
        else if (valeur && EstOption(a, "donnees"))
            donnees = argv[++i];
        else if (valeur && EstOption(a, "octets"))
            octets = argv[++i];
        else if (valeur && EstOption(a, "fusions"))
            fusions = argv[++i];
        else if (valeur && EstOption(a, "architecture"))
            architecture = argv[++i];
        else if (valeur && EstOption(a, "classes"))
            classes = argv[++i];
        else
            return Usage();
    }
    if (modele.empty() || annotations.empty() || donnees.empty())
        return Usage();
    try {
        auto interpreteur = std::make_shared<InterpreteurONNX>(OuvreSessionONNXRuntime, Chemin(modele), 1);
        ArchitectureModele const choisie = architecture.empty()
                                               ? interpreteur->Architecture()
                                               : Interpreteur::NomModeleVersArchitectureModele(architecture);
        std::shared_ptr<Jetoniseur> jetoniseur = UsineJetoniseur::CreeJetoniseurPartage(
            choisie, Chemin(donnees), minuscules, Chemin(octets), Chemin(fusions));
        if (!jetoniseur) {
            std::fprintf(stderr, "evalue_modele: no tokenizer for this architecture\n");
            return 1;
        }
        MoteurEvaluation moteur(jetoniseur, interpreteur, classes.empty() ? std::vector<std::string>() : Noms(classes),
                                typesMultiples);
        moteur.Compare(Chemin(annotations), ArgMaxJeton, std::cerr);
    } catch (std::exception const &e) {
        std::fprintf(stderr, "evalue_modele: %s\n", e.what());
        return 1;
    }
    return 0;
}
