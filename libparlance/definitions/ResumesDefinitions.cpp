// The plain-text summaries of the definitions article that other views show:
// the entry's marks, its senses or locutions, cut at a word boundary once the
// number of visible characters is reached.

#include <cstdint>
#include <limits>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"

using Impl = XMLGenerateurDefinitionsImpl;

namespace {

// The bound grows by the markup written; it never wraps round, so a caller's
// "no limit" (2^32 - 1) stays one.
void Eleve(uint32_t &limite, uint64_t balisage)
{
    // The sum is formed in 64 bits before the cap: 4294967295 + 9 gives 4294967304 and is brought
    // back to 4294967295, where a 32-bit sum would give 8.
    uint64_t const somme = static_cast<uint64_t>(limite) + balisage;
    limite = somme > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                          : static_cast<uint32_t>(somme);
}

// The marks of a list, their markup counted in the bound.
UniChaine TexteMarques(Impl::Marques const &marques, uint32_t &limite)
{
    // Starts at zero because the bound is raised by whatever the call writes here, and an
    // untouched value must raise it by nothing.
    uint32_t balisage = 0;
    UniChaine const texte = XMLGenerateurOuvrageImpl::DonneResumePourListeMarque(marques, &balisage);
    Eleve(limite, balisage);
    return texte;
}

// Blanks are consolidated on a copy, so the article's stored text stays as it is while the summary
// gets the cleaned form.
UniChaine Propre(UniChaine const &texte)
{
    UniChaine t = texte;
    t.ConsolideBlancs();
    return XMLGenerateurOuvrageImpl::NettoieChainePourResume(t);
}

// Tells whether the next piece follows the entry's marks directly, in which case no separator goes
// between them. The size test must come first: size() - 6 is unsigned and would wrap for a shorter
// text.
bool FinitParMarques(UniChaine const &resume)
{
    return resume.Texte().size() >= 6 && resume.Texte().compare(resume.Texte().size() - 6, 6, u"</pn> ") == 0;
}

// Accepts a null counter, for callers that want no count, and stays at 255 rather than going back
// to 0.
void Incremente(uint8_t *compteur)
{
    if (compteur && *compteur < 0xFF)
        ++*compteur;
}

// The entry's marks between "<pn>" and "</pn> ".
void AjouteMarquesEntree(Impl::Marques const &marques, UniChaine &resume, uint32_t &limite)
{
    UniChaine const texte = TexteMarques(marques, limite);
    if (texte.EstVide())
        return;
    resume += UniChaine(u"<pn>") + texte + UniChaine(u"</pn> ");
    // The 9 characters are "<pn>" (4) and "</pn>" (5). The space after them counts as visible
    // text, and the markup inside the marks has already been added by TexteMarques.
    Eleve(limite, 9);
}

} // namespace

UniChaine Impl::DonneResumePourListeProprietes(std::list<ProprieteDef> const &proprietes, uint32_t *)
{
    UniChaine texte;
    for (ProprieteDef const &p : proprietes) {
        if (!texte.EstVide())
            texte += UniChaine(u" ");
        texte += p.texte;
    }
    return texte;
}

// Walks the levels depth first and returns true as soon as the summary is full. The bound is
// passed by pointer because the marks met on the way raise it for all that follows, so limite must
// not be null; compteur may be.
bool Impl::DonneResumeDefPourListeNiveau(std::list<std::unique_ptr<Niveau>> const &niveaux, UniChaine &resume,
                                         uint32_t *limite, uint8_t *compteur, bool)
{
    for (auto const &n : niveaux) {
        // Skipping here also leaves out the sub-levels of a hidden level or textual line, since
        // the recursion is further down.
        if (!n || !EstVisible(n->infoCensure) || n->estLigneTextuelle)
            continue;
        // A super-sense adds no text of its own, but its sub-levels are still visited below.
        if (!n->estSuperSens && !n->texte.EstVide()) {
            UniChaine piece;
            if (!n->formulations.empty()) {
                for (ChMarque const &f : n->formulations) {
                    if (!piece.EstVide())
                        piece += UniChaine(u" ");
                    UniChaine const m = TexteMarques(f.marques, *limite);
                    if (!m.EstVide())
                        piece += m + UniChaine(u" ");
                    piece += Propre(f.texte);
                }
                // The colon between the wordings and the definition is left out when the first
                // mark has type 4. The empty test guards front(), which has no meaning on an empty
                // list; a level without marks gets the colon.
                if (n->marques.empty() || n->marques.front().type != 4)
                    piece += UniChaine(u"\u200A: ");
            }
            UniChaine const m = TexteMarques(n->marques, *limite);
            if (!m.EstVide())
                piece += m + UniChaine(u" ");
            UniChaine const proprietes = DonneResumePourListeProprietes(n->proprietes);
            if (!proprietes.EstVide())
                piece += proprietes + UniChaine(u" ");
            piece += Propre(n->texte);
            // The counter follows the separators, not the senses: three senses with nothing but
            // the entry's marks ahead of them leave it at 2.
            if (!resume.EstVide() && !FinitParMarques(resume)) {
                resume += UniChaine(u" •\u00A0");
                Incremente(compteur);
            }
            resume += piece;
            CoupeChainePourResume(resume, *limite);
            // The size is read again after the cut: one still above the bound ends the walk, one
            // equal to it does not.
            if (*limite < resume.Texte().size())
                return true;
        }
        // The sub-levels share the bound and the counter, and a true result goes straight up so
        // that no later sibling adds to a summary already cut.
        if (DonneResumeDefPourListeNiveau(n->sousNiveaux, resume, limite, compteur))
            return true;
    }
    return false;
}

// Picks one source: the senses if there are any, else the locutions when there are no notes, else
// the notes zone. Hidden definitions give an empty summary and a zero counter, whatever the other
// two hold.
UniChaine Impl::DonneResumeDef(uint32_t limite, uint8_t *compteur, bool)
{
    UniChaine resume;
    if (compteur)
        *compteur = 0;
    if (!EstVisible(infoCensureDefs))
        return resume;
    if (!definitions.empty()) {
        AjouteMarquesEntree(marquesPremierNiveau, resume, limite);
        UniChaine const proprietes = DonneResumePourListeProprietes(proprietesPremierNiveau);
        if (!proprietes.EstVide())
            resume += proprietes + UniChaine(u" ");
        DonneResumeDefPourListeNiveau(definitions, resume, &limite, compteur);
    } else if (DonneNbNotesZoneNote() <= 0) {
        resume += DonneResumeLoc(limite, false, compteur);
    } else {
        resume = NettoieChainePourResume(PreteTexteZoneNote());
        NettoieChaineZoneNotePourResume(resume);
        CoupeChainePourResume(resume, limite);
        if (compteur)
            *compteur = static_cast<uint8_t>(DonneNbNotesZoneNote());
    }
    return resume;
}

UniChaine Impl::DonneResumeListeLocution(std::list<Locution const *> const &liste, uint32_t limite, uint8_t *compteur)
{
    UniChaine resume;
    auto separe = [&]() {
        if (!resume.EstVide() && !FinitParMarques(resume))
            resume += UniChaine(u", ");
    };
    for (Locution const *l : liste) {
        if (!l || !l->niveau || l->niveau->estSuperSens)
            continue;
        UniChaine marques;
        uint32_t balisage = 0;
        // Marks are taken only from a level that has sub-levels; otherwise both the text and its
        // markup count stay empty and the lines below add nothing for them.
        if (!l->niveau->sousNiveaux.empty()) {
            marques = DonneResumePourListeMarque(l->niveau->marques, &balisage);
            Eleve(limite, balisage);
            if (!marques.EstVide())
                marques += UniChaine(u" ");
        }
        if (!l->niveau->titre.EstVide()) {
            UniChaine titre = Propre(l->niveau->titre);
            // Titles are joined by commas, so a closing full stop is taken off. Only one goes:
            // "etc.." keeps the other.
            if (!titre.Texte().empty() && titre.Texte().back() == u'.')
                titre = UniChaine(titre.Texte().substr(0, titre.Texte().size() - 1));
            separe();
            resume += marques + titre;
            Incremente(compteur);
        }
        for (GroupeVariantesSynonymiques const &groupe : l->groupesVarSyn) {
            for (auto const &v : groupe.variantes) {
                separe();
                resume += marques + Propre(v.texte);
                Incremente(compteur);
                // The marks are written again before each variant, so their markup is counted
                // again: 7 characters of it on a title with two variants raise the bound by 21 in
                // all.
                Eleve(limite, balisage);
            }
        }
        CoupeChainePourResume(resume, limite);
        if (limite < resume.Texte().size())
            break;
    }
    return resume;
}

UniChaine Impl::DonneResumeLoc(uint32_t limite, bool avecFautives, uint8_t *compteur)
{
    UniChaine resume;
    if (compteur)
        *compteur = 0;
    // The pointers only borrow: the locutions remain owned by the article's own lists, which must
    // not change while the summary is built.
    auto pointeurs = [](std::list<std::unique_ptr<Locution>> const &locs) {
        std::list<Locution const *> p;
        for (auto const &l : locs)
            p.push_back(l.get());
        return p;
    };
    if (!locutions.empty() && EstVisible(infoCensureLocs)) {
        AjouteMarquesEntree(marquesPremierNiveau, resume, limite);
        resume += DonneResumeListeLocution(pointeurs(locutions), limite, compteur);
    }
    if (resume.Texte().size() > limite)
        return resume;
    for (auto const &section : sections) {
        resume += DonneResumeListeLocution(pointeurs(section.second.DonneMesElements()), limite, compteur);
        if (limite < resume.Texte().size())
            return resume;
    }
    if (!avecFautives)
        return resume;
    // These come last and only on request. They do not advance the counter, and the cut is made
    // after each label rather than after each locution.
    for (LocutionFautivePourMarque const &groupe : locutionsFautives) {
        if (!groupe.sontLocutions)
            continue;
        for (LocutionFautive const &fautive : groupe.locutionsFautives) {
            for (UniChaine const &libelle : fautive.libelles) {
                if (!resume.EstVide())
                    resume += UniChaine(u", ");
                resume += LocaliseLing("à proscrire", "Résumé d'une locution à proscrire") +
                          UniChaine(u"\u00A0: ") + libelle;
                CoupeChainePourResume(resume, limite);
                if (limite < resume.Texte().size())
                    return resume;
            }
        }
    }
    return resume;
}
