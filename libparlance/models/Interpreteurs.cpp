/*
 * Runs an ONNX model over batches of token sequences and passes its scores on, sequence by
 * sequence. Both constructors lead to Charge, which opens the session, refuses a model whose
 * shapes do not fit, and keeps the shapes, class counts and metadata limits that Analyse later
 * uses without checking them again. Analyse fills padded input buffers, has the session write into
 * output buffers it sized beforehand, and hands out slices of those. Head descriptions and class
 * counts run in parallel, one entry per model output in the session's order, so an index into one
 * is valid in the other.
 */
#include "libparlance/models/Interpreteurs.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "libcorekit/foundation/RoutinesChainesC.h"
#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/RoutinesTerminalServer.h"

namespace AnalyseNeuronale {

namespace {

constexpr char kCleTraitsRef[] = "com.brenmar.maxSeqLenTraitsRef";
constexpr char kCleMaxPositions[] = "com.brenmar.maxPosEmb";
constexpr char kCleNomModele[] = "NomModele";
constexpr int kTraitsRefParDefaut = 32;

// Never returns, and Charge counts on that: right after a size check it indexes the shape it has
// just checked.
[[noreturn]] void Refuse(std::string const &message)
{
    throw Ort::Exception(message, Ort::ORT_INVALID_GRAPH);
}

// Gives for example "[-1, 128, 3]", where -1 is a dimension the model leaves free; an empty shape
// gives "[]".
std::string TexteForme(std::vector<int64_t> const &forme)
{
    std::string t = "[";
    for (std::size_t i = 0; i < forme.size(); ++i)
        t += (i ? ", " : "") + std::to_string(forme[i]);
    return t + "]";
}

// Clamps instead of wrapping: 5000000000 becomes INT_MAX, not some unrelated smaller number, and
// -1 stays -1.
int VersInt(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

// Whether the output is read position by position.
bool EstTeteJetons(eSortieModele genre, TypeHomophone famille)
{
    // LogitsRef counts here in either mode, because the mode is only known when Analyse is called.
    // Homophones without a family is left out: Analyse does not read such an output, so it may
    // have two dimensions or three.
    return genre == eSortieModele::Logits || genre == eSortieModele::LogitsRef ||
           genre == eSortieModele::Classifieur ||
           (genre == eSortieModele::Homophones && famille != TypeHomophone::Aucun);
}

} // namespace

Interpreteur::~Interpreteur() = default;

ArchitectureModele Interpreteur::NomModeleVersArchitectureModele(std::string nom)
{
    static constexpr std::pair<char const *, ArchitectureModele> kNoms[] = {
        {"bert", ArchitectureModele::Bert},
        {"camembert", ArchitectureModele::Camembert},
        {"deberta-v2", ArchitectureModele::DebertaV2},
        {"distilbert", ArchitectureModele::Distilbert},
        {"roberta", ArchitectureModele::Roberta},
        {"electra", ArchitectureModele::Electra},
    };
    for (auto const &[texte, architecture] : kNoms)
        if (nom == texte)
            return architecture;
    return ArchitectureModele::Electra;
}

TypeHomophone Interpreteur::NomTeteVersTypeHomophone(std::string nom)
{
    return nom == "ces" ? TypeHomophone::Ces : TypeHomophone::Ou;
}

// The override wins over the terminal-server answer. Its third is an integer division: 12 gives 4,
// while 2 gives 0 and is raised to 1, as are zero and negative values.
int NbProcesseurReservayPour(bool serveurTerminal)
{
    int valeur = 0;
    if (Contournement::LisEntier(UniChaine(u"MultiFil"), UniChaine(u"NbFil"), valeur))
        return std::max(1, valeur / 3);
    return serveurTerminal ? 2 : 1;
}

int DonneNbProcesseurReservay(ContextePerso const &)
{
    return NbProcesseurReservayPour(RoutinesTerminalServer::EstUnTerminalServer());
}

InterpreteurONNX::InterpreteurONNX(ContextePerso const &contexte, UniChemin const &cheminModele)
{
    Charge(OuvreSessionONNXRuntime, cheminModele, DonneNbProcesseurReservay(contexte));
}

InterpreteurONNX::InterpreteurONNX(OuvreurSession const &ouvreur, UniChemin const &cheminModele, int nbFils)
{
    Charge(ouvreur, cheminModele, nbFils);
}

InterpreteurONNX::~InterpreteurONNX() = default;

// Called from the constructors only, so an exception here means that no interpreter exists and
// Analyse cannot meet a half-checked model. The input shape must be stored before the outputs are
// examined, since they are compared with it.
void InterpreteurONNX::Charge(OuvreurSession const &ouvreur, UniChemin const &cheminModele, int nbFils)
{
    OptionsSession options;
    options.nbFils = std::max(1, nbFils);
    session = ouvreur(cheminModele, options);
    if (!session)
        throw Ort::Exception("The model could not be opened", Ort::ORT_FAIL);

    std::vector<DescriptionTenseur> const entrees = session->Entrees();
    std::vector<DescriptionTenseur> const sorties = session->Sorties();
    if (entrees.size() != 2 && entrees.size() != 3)
        Refuse("The model has " + std::to_string(entrees.size()) +
               " inputs; it needs the token identifiers, the attention mask and, for reference models, the "
               "distances");
    nbEntrees = entrees.size();
    formeEntree = entrees[0].forme;
    if (formeEntree.size() != 2)
        Refuse("The model's input \"" + entrees[0].nom + "\" has the shape " + TexteForme(formeEntree) +
               "; it needs [batch, sequence]");
    // Every run has exactly this many rows, a short last batch being padded, so the number must be
    // known now.
    if (formeEntree[0] <= 0)
        Refuse("The model's batch dimension is not fixed: " + TexteForme(formeEntree));
    // -1 is accepted and means a free length, which Analyse then chooses for each batch.
    if (formeEntree[1] == 0 || formeEntree[1] < -1)
        Refuse("The model's sequence dimension is not usable: " + TexteForme(formeEntree));
    // Analyse gives all inputs one common [batch, sequence] shape, so the mask and the distances
    // need two dimensions as well.
    for (std::size_t i = 1; i < entrees.size(); ++i)
        if (entrees[i].forme.size() != 2)
            Refuse("The model's input \"" + entrees[i].nom + "\" has the shape " + TexteForme(entrees[i].forme) +
                   "; it needs [batch, sequence]");
    if (sorties.empty())
        Refuse("The model has no output");

    for (DescriptionTenseur const &sortie : sorties) {
        Tete tete;
        tete.nom = sortie.nom;
        tete.forme = sortie.forme;
        int famille = 0;
        tete.genre = GenreSortieModele(nbk::ChaineN(sortie.nom, nbk::ChaineN::kCodageUTF8), &famille);
        tete.famille = static_cast<TypeHomophone>(famille);
        std::size_t const rang = sortie.forme.size();
        std::string const quelle = "The model's output \"" + sortie.nom + "\" of shape " + TexteForme(sortie.forme);
        if (rang < 2 || rang > 3)
            Refuse(quelle + " has " + std::to_string(rang) + " dimensions; outputs have two or three");
        // The class count is the stride between rows of scores; without a fixed value no slice
        // could be located.
        if (sortie.forme.back() <= 0)
            Refuse(quelle + " has no fixed class count");
        if (sortie.forme[0] != -1 && sortie.forme[0] != formeEntree[0])
            Refuse(quelle + " does not follow the input's batch size");
        // A free output length is filled in at each run. A fixed one must equal the input's: with
        // a free input (-1), an output fixed at 128 is refused, because the batch length may
        // differ from 128.
        if (rang == 3 && sortie.forme[1] != -1 && sortie.forme[1] != formeEntree[1])
            Refuse(quelle + " does not follow the input's sequence length");
        if (EstTeteJetons(tete.genre, tete.famille) && rang != 3)
            Refuse(quelle + " needs [batch, sequence, classes]");
        if (tete.genre == eSortieModele::ClassifieurPhrase && rang != 2)
            Refuse(quelle + " needs [batch, classes]");
        // Added in the same pass as the head, which keeps nbClasses[i] and tetes[i] on the same
        // output.
        nbClasses.Ajoute(VersInt(sortie.forme.back()));
        tetes.push_back(std::move(tete));
    }

    if (std::optional<std::string> const v = session->Metadonnee(kCleTraitsRef))
        tailleMaxSequenceTraitsRef = mon_atoi(v->c_str());
    else
        tailleMaxSequenceTraitsRef = kTraitsRefParDefaut;
    // The position limit matters only for a free length; with a fixed one, nbMaxPositions stays -1
    // and is not consulted.
    if (formeEntree[1] == -1) {
        if (std::optional<std::string> const v = session->Metadonnee(kCleMaxPositions))
            nbMaxPositions = mon_atoi_ent8(v->c_str());
    }
    std::optional<std::string> const nom = session->Metadonnee(kCleNomModele);
    architecture = NomModeleVersArchitectureModele(nom.value_or(std::string()));
}

int InterpreteurONNX::TailleBatch() const
{
    return VersInt(formeEntree[0]);
}

int InterpreteurONNX::TailleMaxSequence() const
{
    // A fixed length wins; otherwise the limit from the metadata, or -1 when the model states
    // none.
    return VersInt(formeEntree[1] >= 0 ? formeEntree[1] : nbMaxPositions);
}

// With no sequences the loop does not start and the model is not run. Otherwise each batch goes
// through the same steps: choose the length, fill the inputs, size the outputs, execute,
// distribute.
void InterpreteurONNX::Analyse(Sequences &sequences, FonctionPrediction const &fonction, int idJetonPAD,
                               bool modeReference)
{
    uint64_t const n = sequences.Taille();
    uint64_t const b = static_cast<uint64_t>(formeEntree[0]);
    bool const avecDistances = nbEntrees == 3;
    // Allocated once and refilled for every batch.
    std::vector<int64_t> identifiants;
    std::vector<int64_t> masque;
    std::vector<float> distances;
    std::vector<std::vector<float>> donneesSorties(tetes.size());

    for (uint64_t debut = 0; debut < n; debut += b) {
        // With 10 sequences and a batch of 4, the runs start at 0, 4 and 8 and hold 4, 4 and 2
        // sequences. The two spare rows of the last run keep padding and a zero mask, and their
        // scores are not read.
        uint64_t const nbLot = std::min(b, n - debut);
        int64_t s = formeEntree[1];
        // Starting from 1 keeps the dimension positive even if all sequences of the batch are
        // empty. Lengths 7, 30 and 12 give 30; a longest of 600 under a limit of 512 gives 512.
        if (s < 0) {
            // A free sequence length: the longest sequence of the batch, within
            // the positions the model knows.
            s = 1;
            for (uint64_t j = 0; j < nbLot; ++j)
                s = std::max<int64_t>(s, static_cast<int64_t>(sequences[debut + j].Taille()));
            if (nbMaxPositions > 0)
                s = std::min(s, nbMaxPositions);
        }
        uint64_t const us = static_cast<uint64_t>(s);
        // Refills the whole buffer, not just the rows in use; otherwise identifiers and mask
        // values of the previous batch would remain behind shorter sequences.
        identifiants.assign(b * us, idJetonPAD);
        masque.assign(b * us, 0);
        // A model with three inputs gets its distances outside reference mode too, but they then
        // stay at zero.
        if (avecDistances)
            distances.assign(b * us, 0.0f);
        for (uint64_t j = 0; j < nbLot; ++j) {
            SequenceJetons const &sequence = sequences[debut + j];
            uint64_t const nbPris = std::min<uint64_t>(us, sequence.Taille());
            for (uint64_t t = 0; t < nbPris; ++t) {
                Jeton const &jeton = *sequence[t];
                identifiants[j * us + t] = jeton.Id();
                masque[j * us + t] = 1;
                if (avecDistances && modeReference)
                    distances[j * us + t] = jeton.DistanceErreur();
            }
        }

        std::vector<int64_t> const forme = {static_cast<int64_t>(b), s};
        // These entries point into the vectors above, which must therefore not be resized until
        // Execute has returned.
        std::vector<TenseurEntree> entrees = {{TypeElementTenseur::Int64, identifiants.data(), forme},
                                              {TypeElementTenseur::Int64, masque.data(), forme}};
        if (avecDistances)
            entrees.push_back({TypeElementTenseur::Float, distances.data(), forme});
        std::vector<TenseurSortie> tampons;
        tampons.reserve(tetes.size());
        for (std::size_t i = 0; i < tetes.size(); ++i) {
            std::vector<int64_t> formeSortie = tetes[i].forme;
            // Replaces the declared dimensions, possibly -1, by those of this run, so that the
            // element count is exact.
            formeSortie[0] = static_cast<int64_t>(b);
            if (formeSortie.size() == 3)
                formeSortie[1] = s;
            donneesSorties[i].assign(NbElements(formeSortie), 0.0f);
            tampons.push_back({donneesSorties[i].data(), std::move(formeSortie)});
        }

        session->Execute(entrees, tampons);

        for (std::size_t i = 0; i < tetes.size(); ++i) {
            Tete const &tete = tetes[i];
            uint64_t const c = static_cast<uint64_t>(nbClasses[i]);
            float *const donnees = donneesSorties[i].data();
            // Narrower than EstTeteJetons: outside reference mode a LogitsRef head is computed,
            // but its scores go nowhere.
            bool const teteJetons = tete.genre == eSortieModele::Logits || tete.genre == eSortieModele::Classifieur ||
                                    (modeReference && tete.genre == eSortieModele::LogitsRef);
            // Rows lie one sequence after another: with length 30 and 3 classes, sequence 2 starts
            // at 2 * 30 * 3 = 180. The callback gets all s rows, including those past the
            // sequence's own tokens. A sentence head has one row per sequence, so its offset is
            // just j * c.
            for (uint64_t j = 0; j < nbLot; ++j) {
                SequenceJetons &sequence = sequences[debut + j];
                if (teteJetons)
                    fonction(sequence, donnees + j * us * c, VersInt(s), nbClasses[i]);
                else if (tete.genre == eSortieModele::ClassifieurPhrase)
                    fonction(sequence, donnees + j * c, 1, nbClasses[i]);
                else if (tete.genre == eSortieModele::Homophones && tete.famille != TypeHomophone::Aucun)
                    ArgMaxJetonHomophones(sequence, donnees + j * us * c, VersInt(s), nbClasses[i], tete.famille);
            }
        }
    }
}

} // namespace AnalyseNeuronale
