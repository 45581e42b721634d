// The engine's evaluation against a file of reference annotations.

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <QFile>
#include <QString>

#include "libcorekit/foundation/Performance.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/markup/DocumentJSON.h"
#include "libparlance/models/Moteur.h"

namespace AnalyseNeuronale {

// Comparison is exact and ordered: the same sub-types listed in another order make two annotations
// unequal. Both sizes are checked first, so the loop can index the other list without leaving it.
bool AnnotationEvaluation::operator==(AnnotationEvaluation const &autre) const
{
    if (debut != autre.debut || fin != autre.fin || chaine != autre.chaine || type != autre.type ||
        types.Taille() != autre.types.Taille())
        return false;
    for (std::size_t i = 0; i < types.Taille(); ++i)
        if (types[i] != autre.types[i])
            return false;
    return true;
}

namespace {

using Annotations = std::vector<AnnotationEvaluation>;

nbk::ChaineN Minuscules(nbk::ChaineN c)
{
    c.Minusculise();
    return c;
}

// Removes each occurrence of motif. The search resumes at the place of the erasure, so adjacent
// occurrences go too: "a####b" without "##" gives "ab". The motif must not be empty, since an
// empty one would be found again forever.
nbk::ChaineN SansMotif(nbk::ChaineN const &c, std::u16string_view motif)
{
    std::u16string s(c.Prete());
    for (std::size_t p = s.find(motif); p != std::u16string::npos; p = s.find(motif, p))
        s.erase(p, motif.size());
    return nbk::ChaineN(std::u16string_view(s));
}

bool CommenceParBlanc(nbk::ChaineN const &c)
{
    return !c.Prete().empty() && c.Prete().front() == u' ';
}

void Ecris(std::ostream &o, Annotations const &liste)
{
    for (AnnotationEvaluation const &a : liste) {
        o << "Type: " << a.type << "\tChaine: " << a.chaine << '\n';
        o << "D\u00e9but: " << a.debut << "\tFin: " << a.fin << '\n';
        o << '(';
        for (std::size_t i = 0; i < a.types.Taille(); ++i)
            o << (i > 0 ? ", " : "") << a.types[i];
        o << ")\n";
    }
}

} // namespace

TotauxEvaluation Moteur::Compare(UniChemin const &chemin, FonctionPrediction const &fonction)
{
    return Compare(chemin, fonction, std::cerr);
}

// The expected lists come from the JSON, the predicted ones are rebuilt from the tokens that
// Corrige returns, and the two are compared sentence by sentence at the same index of the batch.
// Annotation texts are lowercased on both sides, so case alone never makes a difference; types are
// compared as they stand.
TotauxEvaluation Moteur::Compare(UniChemin const &chemin, FonctionPrediction const &fonction, std::ostream &rapport)
{
    nbk::TamponMemoire const tampon(chemin);
    DocumentJSON document(tampon);
    // A text that does not parse must not pass for a file of no sentence.
    if (!document.EstValide())
        throw std::runtime_error("The annotated file " + QFile::encodeName(QString(chemin)).toStdString() +
                                 " is not valid JSON (error " + std::to_string(document.CodeErreur()) + " at byte " +
                                 std::to_string(document.PositionErreur()) + ")");
    if (!document.EstTableau())
        throw std::runtime_error("The annotated file " + QFile::encodeName(QString(chemin)).toStdString() +
                                 " does not hold an array of sentences");
    TableauJSON racine = document.TableauRacine();
    int const taille = InterpreteurActif().TailleBatch();
    // A batch size of zero or less becomes 1. With 0 the inner loop would take no element and the
    // outer loop would never end.
    int const tailleLot = taille > 0 ? taille : 1;
    bool const unique = AnnotationsAvecTypeUnique();
    int const sansCorrection = ClasseSansCorrection();
    int const idCLS = jetoniseur->IdJetonCLS();
    int const idSEP = jetoniseur->IdJetonSEP();
    // Indexed by the numeric value of the homophone type, so the order here must follow that
    // enumeration.
    nbk::ChaineN const kFamilles[] = {nbk::ChaineN(u""), nbk::ChaineN(u"ces"), nbk::ChaineN(u"ou"),
                                      nbk::ChaineN(u"est")};

    TotauxEvaluation totaux;
    int const nbElements = racine.Taille();
    int element = 0;
    while (element < nbElements) {
        Phrases lot;
        std::vector<Annotations> attendues;
        // The last batch may be shorter: 10 sentences with a batch size of 4 give batches of 4, 4
        // and 2.
        while (element < nbElements && lot.Taille() < static_cast<std::size_t>(tailleLot)) {
            ObjetJSON objet = racine.DonneObjet(element++);
            lot.Ajoute(objet.DonneChaineN("texte"));
            // Added even when the sentence has no annotation, which keeps attendues[i] matched
            // with lot[i].
            attendues.emplace_back();
            TableauJSON annotations = objet.DonneTableau("annotations");
            for (int k = 0; k < annotations.Taille(); ++k) {
                ObjetJSON a = annotations.DonneObjet(k);
                AnnotationEvaluation annotation;
                annotation.debut = a.DonneEntier("debut");
                annotation.fin = a.DonneEntier("fin");
                annotation.chaine = Minuscules(a.DonneChaineN("chaine"));
                annotation.type = a.DonneChaineN("type");
                if (!unique) {
                    TableauJSON types = a.DonneTableau("types");
                    for (int t = 0; t < types.Taille(); ++t)
                        annotation.types.Ajoute(types.DonneChaineN(t));
                }
                attendues.back().push_back(std::move(annotation));
            }
        }

        double secondes = 0;
        Resultat resultat;
        {
            // The timer is given the address of secondes, and its block closes before the value is
            // read. Only the correction is timed, not the JSON reading or the comparison.
            nbk::Performance mesure(&secondes);
            resultat = Corrige(lot, fonction, false, nullptr);
        }
        totaux.millisecondes += secondes * 1000.0;
        ++totaux.lots;
        totaux.phrases += lot.Taille();

        // Sized for the whole batch because Corrige leaves out sentences without a retained token.
        // Those keep an empty list, which equals an empty expected list.
        std::vector<Annotations> predites(lot.Taille());
        for (auto const &entree : resultat) {
            std::size_t const f = static_cast<std::size_t>(entree.first);
            if (f >= predites.size())
                continue;
            Annotations &liste = predites[f];
            nbk::ChaineN const &phrase = lot[f];
            for (Jeton const &j : entree.second) {
                // The CLS token never yields an annotation; the SEP token is dropped only when
                // annotations carry a single type.
                if (j.Id() == idCLS || (unique && j.Id() == idSEP))
                    continue;
                int const homophone = j.ClasseCorrectionHomophone().classe;
                // A token is skipped only when it has neither a chosen class, nor a candidate
                // class, nor a homophone class. One that has candidates alone goes on with an
                // empty type.
                if (j.ClasseCorrection() == sansCorrection && j.NbClassesCorrection() == 0 && homophone == sansCorrection)
                    continue;
                nbk::ChaineN type;
                if (j.ClasseCorrection() != sansCorrection) {
                    type = nbk::ChaineN(u"MotsManquantsGeneralDevant");
                    nbk::ChaineN const nom = NomClasseCorrection(j.ClasseCorrection());
                    if (!nom.EstVide())
                        type += nbk::ChaineN(u"::") + nom;
                }
                // A homophone decision replaces the type built just above. Family 1 with a class
                // named X gives "ces::X"; a family outside 0 to 3 leaves the earlier type in
                // place.
                if (homophone != sansCorrection) {
                    int const famille = static_cast<int>(j.ClasseCorrectionHomophone().type);
                    if (famille >= 0 && famille < 4) {
                        type = kFamilles[famille];
                        nbk::ChaineN const nom = ChainePourClasseHomophone(j.ClasseCorrectionHomophone());
                        if (!nom.EstVide())
                            type += nbk::ChaineN(u"::") + nom;
                    }
                }
                AnnotationEvaluation a;
                a.type = type;
                a.fin = j.Fin();
                if (unique) {
                    nbk::ChaineN const texte = Minuscules(SansMotif(j.Chaine(), u"##"));
                    // A continuation class extends the previous annotation of the sentence instead
                    // of opening one, if the type is the same and at most one character separates
                    // them. After an annotation ending at 8, a token starting at 9 is merged,
                    // while one starting at 10 opens a new annotation.
                    if (ClasseCorrectionAPrefixeI(j.ClasseCorrection()) && !liste.empty() && liste.back().type == type &&
                        j.Debut() - liste.back().fin < 2) {
                        AnnotationEvaluation &derniere = liste.back();
                        derniere.fin = j.Fin();
                        std::size_t const debut = static_cast<std::size_t>(std::max(derniere.debut, 0));
                        // The end is never below the start, so the unsigned subtraction that
                        // follows cannot wrap. The text is cut again from the sentence, which
                        // keeps the character between the merged tokens: a start of 4 and an end
                        // of 12 take 8 characters from position 4.
                        std::size_t const fin = std::max<std::size_t>(static_cast<std::size_t>(std::max(j.Fin(), 0)), debut);
                        derniere.chaine = debut < phrase.Longueur() ? Minuscules(phrase.SousChaine(debut, fin - debut))
                                                                    : nbk::ChaineN();
                        continue;
                    }
                    if (CommenceParBlanc(texte)) {
                        // The leading blank belongs to the token but not to the annotation: " mot"
                        // starting at 3 is recorded as "mot" starting at 4.
                        a.debut = j.Debut() + 1;
                        a.chaine = texte.SousChaine(1);
                    } else {
                        a.debut = j.Debut();
                        a.chaine = texte;
                    }
                } else {
                    nbk::ChaineN const &texte = j.Chaine();
                    // Here the start is counted back from the token's end by the length of its
                    // text. For " ces" ending at 10, the length is 4 and the start is 10 - 4 + 1 =
                    // 7, the extra 1 skipping the blank.
                    int const longueur = static_cast<int>(texte.Longueur());
                    if (CommenceParBlanc(texte)) {
                        a.debut = j.Fin() - longueur + 1;
                        a.chaine = Minuscules(SansMotif(texte, u" "));
                    } else {
                        a.debut = j.Fin() - longueur;
                        a.chaine = Minuscules(texte);
                    }
                }
                liste.push_back(std::move(a));
            }
        }

        for (std::size_t f = 0; f < lot.Taille(); ++f) {
            // Counts the predictions of every sentence, including those that match and are not
            // written to the report.
            totaux.predictions += predites[f].size();
            // The lists are compared in order, so the same annotations in another order count as a
            // difference.
            if (predites[f] == attendues[f])
                continue;
            ++totaux.differences;
            rapport << lot[f] << '\n' << "Annotations:\n";
            Ecris(rapport, attendues[f]);
            rapport << "\nPr\u00e9dictions:\n";
            Ecris(rapport, predites[f]);
        }
    }
    rapport << "Nb phrases : " << totaux.phrases << '\n';
    rapport << "Nb diff\u00e9rences : " << totaux.differences << '\n';
    rapport << "Nb pr\u00e9dictions : " << totaux.predictions << '\n';
    rapport << "Temps moyen par batch (en ms): " << totaux.millisecondes / static_cast<double>(totaux.lots) << '\n';
    rapport << "Temps moyen par phrase (en ms): " << totaux.millisecondes / static_cast<double>(totaux.phrases)
            << '\n';
    rapport.flush();
    return totaux;
}

} // namespace AnalyseNeuronale
