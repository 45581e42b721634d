/*
 * Runs a pattern over a private, surrogate-checked copy of a text and turns Boost's match pointers
 * into unit offsets. Execute stores the subject and resets the iterator, each Trouve then moves
 * that iterator by one occurrence, and the position methods read the one it stands on. The
 * iterator points into the subject, so the two are replaced together. A moved-from object has no
 * Donnees, which the methods check before using it.
 */
#include "libcorekit/markup/ExpressionReguliere.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/regex/icu.hpp>

#include "libcorekit/foundation/Exceptions.h"

namespace nbk {

namespace {

using Iterateur = boost::u32regex_iterator<char16_t const *>;

// The Unicode search reads UTF-16 as code points and throws on an unpaired
// surrogate; each one becomes U+FFFD, unit for unit, so positions still count
// the caller's units.
std::u16string UnitesSures(std::u16string_view texte)
{
    std::u16string resultat(texte);
    std::size_t const n = resultat.size();
    for (std::size_t i = 0; i < n; ++i) {
        char16_t const u = resultat[i];
        // A high unit followed by a low one is a valid pair and is stepped over whole. In D83D
        // DE00 D800 0041 the first two stay, while D800, followed by 0041, falls to the next test
        // and becomes FFFD.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && resultat[i + 1] >= 0xDC00 && resultat[i + 1] <= 0xDFFF)
            ++i;
        else if (u >= 0xD800 && u <= 0xDFFF)
            resultat[i] = 0xFFFD;
    }
    return resultat;
}

} // namespace

struct ExpressionReguliere::Donnees {
    std::optional<boost::u32regex> expression;
    // Absent before the first Execute; the iterator walks its units, so it is
    // never reallocated while the iterator lives.
    std::unique_ptr<std::u16string> sujet;
    Iterateur iterateur;

    char16_t const *Debut() const { return sujet->data(); }
    char16_t const *Fin() const { return sujet->data() + sujet->size(); }
    bool AUneOccurrence() const { return sujet && iterateur != Iterateur(); }
};

ExpressionReguliere::ExpressionReguliere() : donnees(new Donnees) {}

ExpressionReguliere::ExpressionReguliere(ChaineN const &motif) : donnees(new Donnees)
{
    std::u16string const unites = UnitesSures(motif.Prete());
    try {
        donnees->expression = boost::make_u32regex(unites.data(), unites.data() + unites.size(),
                                                   boost::regex_constants::normal);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so Donnees is
        // released here before the error goes on to the caller.
        delete donnees;
        throw;
    }
}

ExpressionReguliere::ExpressionReguliere(ExpressionReguliere const &autre) : donnees(new Donnees)
{
    *this = autre;
}

ExpressionReguliere &ExpressionReguliere::operator=(ExpressionReguliere const &autre)
{
    if (this == &autre)
        return *this;
    // The copy is built aside and put in place at the end, so an exception on the way leaves this
    // object as it was.
    auto copie = std::make_unique<Donnees>();
    if (autre.donnees) {
        copie->expression = autre.donnees->expression;
        if (autre.donnees->sujet) {
            copie->sujet = std::make_unique<std::u16string>(*autre.donnees->sujet);
            if (autre.donnees->AUneOccurrence() && copie->expression) {
                // The same occurrence, found again in the copy's own subject.
                auto const debut = (*autre.donnees->iterateur)[0].first - autre.donnees->Debut();
                // The source's iterator points into the source's subject, so only the offset
                // carries over; the search runs again from the start until an occurrence begins at
                // or after it.
                copie->iterateur = Iterateur(copie->Debut(), copie->Fin(), *copie->expression);
                while (copie->iterateur != Iterateur() && (*copie->iterateur)[0].first - copie->Debut() < debut)
                    ++copie->iterateur;
                if (copie->iterateur != Iterateur() && (*copie->iterateur)[0].first - copie->Debut() != debut)
                    copie->iterateur = Iterateur();
            }
        }
    }
    delete donnees;
    donnees = copie.release();
    return *this;
}

// Leaves the source with a null donnees: it can still be destroyed, assigned to or given a subject
// by Execute, but its expression is gone.
ExpressionReguliere::ExpressionReguliere(ExpressionReguliere &&autre) noexcept : donnees(autre.donnees)
{
    autre.donnees = nullptr;
}

ExpressionReguliere &ExpressionReguliere::operator=(ExpressionReguliere &&autre) noexcept
{
    if (this != &autre) {
        delete donnees;
        donnees = autre.donnees;
        autre.donnees = nullptr;
    }
    return *this;
}

ExpressionReguliere::~ExpressionReguliere()
{
    delete donnees;
}

bool ExpressionReguliere::Execute(ChaineN const &texte, uint64_t debut)
{
    std::u16string_view const unites = texte.Prete();
    if (debut > unites.size())
        exceptions::LanceIndexHorsBorne(debut, 0, unites.size());
    if (!donnees)
        donnees = new Donnees;
    // The old iterator points into the old subject, so it is reset first. The text is cut before
    // the surrogate check: a debut of 1 in D83D DE00 0061 separates DE00 from its pair, and the
    // subject becomes FFFD 0061.
    donnees->iterateur = Iterateur();
    donnees->sujet = std::make_unique<std::u16string>(UnitesSures(unites.substr(debut)));
    return true;
}

bool ExpressionReguliere::Trouve()
{
    if (!donnees || !donnees->expression || !donnees->sujet)
        return false;
    // The end iterator stands both for no search yet and for past the last occurrence, and either
    // way the search starts afresh: "ab" over "abab" gives 0, 2, false, then 0 again.
    if (donnees->iterateur == Iterateur())
        donnees->iterateur = Iterateur(donnees->Debut(), donnees->Fin(), *donnees->expression);
    else
        ++donnees->iterateur;
    return donnees->iterateur != Iterateur();
}

uint64_t ExpressionReguliere::DebutOccurrence() const
{
    return DebutOccurrenceGroupe(0);
}

uint64_t ExpressionReguliere::FinOccurrence() const
{
    return FinOccurrenceGroupe(0);
}

uint64_t ExpressionReguliere::NombreGroupes() const
{
    if (!donnees || !donnees->AUneOccurrence())
        return 0;
    return donnees->iterateur->size();
}

uint64_t ExpressionReguliere::DebutOccurrenceGroupe(uint64_t groupe) const
{
    // NombreGroupes is 0 without an occurrence, so this one test also covers a null donnees and
    // refuses even group 0.
    if (groupe >= NombreGroupes())
        return kAucune;
    return static_cast<uint64_t>((*donnees->iterateur)[static_cast<int>(groupe)].first - donnees->Debut());
}

uint64_t ExpressionReguliere::FinOccurrenceGroupe(uint64_t groupe) const
{
    if (groupe >= NombreGroupes())
        return kAucune;
    return static_cast<uint64_t>((*donnees->iterateur)[static_cast<int>(groupe)].second - donnees->Debut());
}

bool ExpressionReguliere::IndexDebutPremiereOccurence(ChaineN const &texte, uint64_t &position) const
{
    if (!donnees || !donnees->expression)
        return false;
    std::u16string const unites = UnitesSures(texte.Prete());
    boost::match_results<char16_t const *> occurrence;
    if (!boost::u32regex_search(unites.data(), unites.data() + unites.size(), occurrence, *donnees->expression))
        return false;
    position = static_cast<uint64_t>(occurrence[0].first - unites.data());
    return true;
}

bool ExpressionReguliere::Contient(ChaineN const &texte, ChaineN const &motif,
                                   ListeC<Paire<uint64_t, uint64_t>> *occurrences, uint64_t debut)
{
    ExpressionReguliere expression(motif);
    expression.Execute(texte, debut);
    bool const trouve = expression.Trouve();
    if (!occurrences)
        return trouve;
    // The first Trouve has already run, so the loop records before it advances. For "ab" in "abab"
    // from debut 1, the subject is "bab" and the pair is (1, 2).
    for (bool encore = trouve; encore; encore = expression.Trouve())
        occurrences->Ajoute(Paire<uint64_t, uint64_t>(expression.DebutOccurrence(),
                                                      expression.FinOccurrence() - expression.DebutOccurrence()));
    return occurrences->Taille() > 0;
}

} // namespace nbk
