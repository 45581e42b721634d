/*
 * Keeps coloured stretches over a document without touching its formats, as disjoint elements in
 * text order whose cursors follow edits. Colore first frees the range, then adds only the parts
 * that PlagesDAutreCouleur reports as differing from the wanted colour. CouleurEn and Troncons
 * find their first element by binary search, so each change must leave the elements ordered and
 * disjoint. Elements emptied by edits stay until a change meets them, and reads ignore them.
 */
#include "Quorvel/correction-zone/CoucheCouleurs.h"

#include <algorithm>

#include <QBrush>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

std::vector<ChangementCouleur> PlagesDAutreCouleur(QTextDocument const &document, int debut, int fin,
                                                   QBrush const &brosse)
{
    std::vector<ChangementCouleur> plages;
    // Cuts a piece to the asked range and joins it to the last one if they touch. For "ab", a
    // break and "cd", none in the brush, the range [1, 4) yields [1, 2), [2, 3) and [3, 4), stored
    // as one stretch.
    auto const note = [&](int a, int b) {
        a = std::max(a, debut);
        b = std::min(b, fin);
        if (a >= b)
            return;
        if (!plages.empty() && plages.back().fin == a)
            plages.back().fin = b;
        else
            plages.push_back({a, b, brosse.color()});
    };
    for (QTextBlock bloc = document.findBlock(debut); bloc.isValid() && bloc.position() < fin; bloc = bloc.next()) {
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            QTextFragment const fragment = it.fragment();
            if (!fragment.isValid() || fragment.position() + fragment.length() <= debut)
                continue;
            if (fragment.position() >= fin)
                break;
            // Text with no foreground of its own returns a default brush, which differs from any
            // solid one, so it is reported whatever colour it is drawn in.
            if (fragment.charFormat().foreground() != brosse)
                note(fragment.position(), fragment.position() + fragment.length());
        }
        // The paragraph break ending the block takes a merge too; its format
        // is the one the next block reads as its own.
        int const saut = bloc.position() + bloc.length() - 1;
        if (saut >= debut && saut < fin) {
            QTextBlock const suivant = bloc.next();
            if (!suivant.isValid() || suivant.charFormat().foreground() != brosse)
                note(saut, saut + 1);
        }
    }
    return plages;
}

CoucheCouleurs::CoucheCouleurs(QTextDocument *doc) : document(doc) {}

CoucheCouleurs::Element CoucheCouleurs::Nouveau(int debut, int fin, QColor const &couleur) const
{
    Element e{QTextCursor(document), couleur};
    // The first call moves anchor and position together, the second only the position, so debut
    // must not exceed fin.
    e.curseur.setPosition(debut);
    e.curseur.setPosition(fin, QTextCursor::KeepAnchor);
    return e;
}

std::vector<CoucheCouleurs::Element>::iterator CoucheCouleurs::PremierApres(int position)
{
    // An element ending exactly at the position is passed over: with [2, 5) and [8, 10), position
    // 4 gives the first and 5 the second.
    return std::partition_point(elements.begin(), elements.end(),
                                [position](Element const &e) { return e.Fin() <= position; });
}

std::vector<CoucheCouleurs::Element>::const_iterator CoucheCouleurs::PremierApres(int position) const
{
    return std::partition_point(elements.begin(), elements.end(),
                                [position](Element const &e) { return e.Fin() <= position; });
}

void CoucheCouleurs::Libere(int debut, int fin)
{
    if (fin <= debut)
        return;
    auto it = PremierApres(debut);
    while (it != elements.end() && it->Debut() < fin) {
        int const a = it->Debut();
        int const b = it->Fin();
        if (a >= b) {
            it = elements.erase(it);
            continue;
        }
        // Freeing [4, 6) inside [2, 10) leaves [2, 4) and a new [6, 10). Inserting can invalidate
        // the iterator, so the element is shortened first.
        if (a < debut && b > fin) {
            Element queue = Nouveau(fin, b, it->couleur);
            it->curseur.setPosition(a);
            it->curseur.setPosition(debut, QTextCursor::KeepAnchor);
            elements.insert(std::next(it), std::move(queue));
            return;
        }
        if (a < debut) {
            it->curseur.setPosition(a);
            it->curseur.setPosition(debut, QTextCursor::KeepAnchor);
            ++it;
        } else if (b > fin) {
            it->curseur.setPosition(fin);
            it->curseur.setPosition(b, QTextCursor::KeepAnchor);
            return;
        } else {
            it = elements.erase(it);
        }
    }
}

void CoucheCouleurs::Ajoute(int debut, int fin, QColor const &couleur)
{
    // [debut, fin) is free: every element before `it` ends at or before
    // debut, every one from `it` starts at or after fin.
    auto it = PremierApres(debut);
    if (it != elements.begin()) {
        auto precedent = std::prev(it);
        if (precedent->Fin() == debut && precedent->couleur == couleur) {
            int nouvelleFin = fin;
            if (it != elements.end() && it->Debut() == fin && it->couleur == couleur) {
                // Read before the erasure; precedent stays valid because it lies before the erased
                // element. Adding [3, 5) between [0, 3) and [5, 8) of one colour leaves just [0,
                // 8).
                nouvelleFin = it->Fin();
                elements.erase(it);
            }
            precedent->curseur.setPosition(nouvelleFin, QTextCursor::KeepAnchor);
            return;
        }
    }
    if (it != elements.end() && it->Debut() == fin && it->couleur == couleur) {
        int const b = it->Fin();
        it->curseur.setPosition(debut);
        it->curseur.setPosition(b, QTextCursor::KeepAnchor);
        return;
    }
    elements.insert(it, Nouveau(debut, fin, couleur));
}

void CoucheCouleurs::Colore(int debut, int fin, QColor const &couleur)
{
    // The count includes the final paragraph break, which is left out.
    int const longueur = std::max(0, document->characterCount() - 1);
    debut = std::clamp(debut, 0, longueur);
    fin = std::clamp(fin, debut, longueur);
    if (fin <= debut)
        return;
    // Ajoute needs a free range, and an old colour left here would cover text whose own format
    // already has the wanted one.
    Libere(debut, fin);
    for (ChangementCouleur const &t : PlagesDAutreCouleur(*document, debut, fin, QBrush(couleur)))
        Ajoute(t.debut, t.fin, couleur);
}

std::optional<QColor> CoucheCouleurs::CouleurHeritee(int position) const
{
    // A cursor gives inserted text the format of the character before it, or
    // of the one after it at the start of a paragraph that holds any.
    QTextBlock const bloc = document->findBlock(position);
    // A block's length counts its break, so 1 means an empty paragraph. At position 0 of one there
    // is no neighbour and nothing is inherited.
    int const voisin = bloc.isValid() && position == bloc.position() && bloc.length() > 1 ? position : position - 1;
    if (voisin < 0)
        return std::nullopt;
    return CouleurEn(voisin);
}

void CoucheCouleurs::SuisInsertionHeritee(int debut, int fin, std::optional<QColor> const &herite)
{
    // The cursors alone may have covered the new text or left it out, depending on the side; both
    // branches overrule that.
    if (herite)
        Colore(debut, fin, *herite);
    else
        Libere(debut, fin);
}

void CoucheCouleurs::Vide() { elements.clear(); }

bool CoucheCouleurs::EstVide() const
{
    return std::all_of(elements.begin(), elements.end(), [](Element const &e) { return e.Debut() >= e.Fin(); });
}

std::optional<QColor> CoucheCouleurs::CouleurEn(int position) const
{
    auto const it = PremierApres(position);
    if (it != elements.end() && it->Debut() <= position)
        return it->couleur;
    return std::nullopt;
}

std::vector<ChangementCouleur> CoucheCouleurs::Troncons(int debut, int fin) const
{
    std::vector<ChangementCouleur> troncons;
    for (auto it = PremierApres(debut); it != elements.end() && it->Debut() < fin; ++it) {
        int const a = std::max(it->Debut(), debut);
        int const b = std::min(it->Fin(), fin);
        if (a >= b)
            continue;
        // An edit that removes the gap between two elements of one colour leaves them touching but
        // separate, so they are joined here.
        if (!troncons.empty() && troncons.back().fin == a && troncons.back().couleur == it->couleur)
            troncons.back().fin = b;
        else
            troncons.push_back({a, b, it->couleur});
    }
    return troncons;
}
