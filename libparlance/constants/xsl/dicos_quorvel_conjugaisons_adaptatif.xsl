<?xml version="1.0" encoding="UTF-8"?>
<!--
  Quorvel: the conjugation tables.

  The page, its header and note zone are those of dicos_quorvel_commun.xsl.
  Here: the switches of the auxiliary, of the pronominal form and of the
  condensed display (links that ask for the tables again with one option
  changed), the tables by mode and tense (one row per person: pronoun,
  auxiliary, the verb's forms, a form that follows it), guide links on the tenses
  that a language guide treats, the agreement notes, the link to a tense's
  phonetic table, and the phonetic table itself when it is the document. Attributes
  of the document are read as values only; links use the program's own scheme.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://www.w3.org/1999/xhtml">
  <xsl:include href="dicos_quorvel_commun.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="no" omit-xml-declaration="yes"/>

  <xsl:template match="/">
    <xsl:call-template name="qv-page">
      <xsl:with-param name="feuille" select="'dicos conjugaisons'"/>
    </xsl:call-template>
  </xsl:template>

  <!-- A link asking for the tables again with one option set: the action
       names the switch, the option travels under its own name. -->
  <xsl:template name="conj-option">
    <xsl:param name="action"/>
    <xsl:param name="cle"/>
    <xsl:param name="valeur"/>
    <xsl:param name="courante" select="false()"/>
    <xsl:param name="texte"/>
    <a data-cle="{$cle}" data-valeur="{$valeur}"
       href="{concat('qorvdico:?action=', $action, '&amp;', $cle, '=', number($valeur))}">
      <xsl:attribute name="class">
        <xsl:text>option</xsl:text>
        <xsl:if test="$courante"> courante</xsl:if>
      </xsl:attribute>
      <xsl:value-of select="$texte"/>
    </a>
  </xsl:template>

  <xsl:template match="conjugaison">
    <div class="conjugaison">
      <xsl:if test="@pronom = '1'"><xsl:attribute name="class">conjugaison pronominale</xsl:attribute></xsl:if>
      <h2 class="infinitif"><xsl:value-of select="infinitif"/></h2>
      <div class="controles_conj">
        <xsl:apply-templates select="listeauxiliaire"/>
        <xsl:if test="autre_forme">
          <span class="pronominal">
            <xsl:call-template name="conj-option">
              <xsl:with-param name="action" select="'pronominal'"/>
              <xsl:with-param name="cle" select="'kOptionConjugaisonEstFormePronominale'"/>
              <xsl:with-param name="valeur" select="1 - number(@pronom = '1')"/>
              <xsl:with-param name="texte" select="autre_forme"/>
            </xsl:call-template>
          </span>
        </xsl:if>
        <span class="condense">
          <xsl:call-template name="conj-option">
            <xsl:with-param name="action" select="'condensay'"/>
            <xsl:with-param name="cle" select="'kOptionConjugaisonEstCondensay'"/>
            <xsl:with-param name="valeur" select="1 - number(@pronom_condensay = '1')"/>
            <xsl:with-param name="courante" select="@pronom_condensay = '1'"/>
            <xsl:with-param name="texte" select="'…'"/>
          </xsl:call-template>
        </span>
        <!-- The menu of the voices and transcriptions: the page script
             sends the button's place, the view opens the menu under it. -->
        <a class="bouton_plus" href="#">+</a>
      </div>
      <xsl:apply-templates select="mode"/>
      <xsl:if test="note_conjugaison">
        <div class="notes_conjugaison">
          <xsl:for-each select="note_conjugaison">
            <p class="note_conjugaison"><xsl:value-of select="."/></p>
          </xsl:for-each>
        </div>
      </xsl:if>
    </div>
  </xsl:template>

  <xsl:template match="listeauxiliaire">
    <span class="auxiliaires">
      <xsl:for-each select="auxiliaire">
        <xsl:call-template name="conj-option">
          <xsl:with-param name="action" select="'auxiliaire'"/>
          <xsl:with-param name="cle" select="'kOptionConjugaisonAuxiliaireCourant'"/>
          <xsl:with-param name="valeur" select="@idaux"/>
          <xsl:with-param name="courante" select="@actif = '1'"/>
          <xsl:with-param name="texte" select="type_court"/>
        </xsl:call-template>
      </xsl:for-each>
    </span>
  </xsl:template>

  <!-- A guide article's link on a title, when the element names one. -->
  <xsl:template name="conj-titre">
    <xsl:param name="texte"/>
    <xsl:choose>
      <xsl:when test="number(@guide) &gt; 0">
        <a class="lien_guide">
          <xsl:call-template name="qv-lien-guide">
            <xsl:with-param name="langue" select="/dicos/contenant/@xml:lang"/>
            <xsl:with-param name="article" select="@guide"/>
          </xsl:call-template>
          <xsl:value-of select="$texte"/>
        </a>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$texte"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Each mode folds under its heading (the page script's expanders: a
       click on the heading's arrow folds or unfolds its tenses, and the view
       keeps the positions in the page's state). -->
  <xsl:template match="mode">
    <section class="mode deplieur ouvert" data-mode="{@ident}">
      <h3 class="mode fleche">
        <xsl:call-template name="conj-titre"><xsl:with-param name="texte" select="@type"/></xsl:call-template>
      </h3>
      <div class="depliable">
        <xsl:apply-templates select="temps"/>
      </div>
    </section>
  </xsl:template>

  <xsl:template match="temps">
    <table class="temps" data-temps="{@ident}">
      <caption>
        <xsl:call-template name="conj-titre"><xsl:with-param name="texte" select="type"/></xsl:call-template>
        <xsl:if test="lien_phonetique">
          <xsl:text> </xsl:text>
          <a class="lien_phonetique"
             href="{concat('qorvdico:?typeContenu=conjugaisonTablePhonetique&amp;temps=', number(@idNum))}">[…]</a>
        </xsl:if>
      </caption>
      <tbody>
        <xsl:for-each select="flexion">
          <tr>
            <td class="pronom"><xsl:value-of select="pronom"/></td>
            <td class="verbe">
              <xsl:if test="aux"><span class="aux"><xsl:value-of select="aux"/></span></xsl:if>
              <xsl:for-each select="forme">
                <xsl:if test="position() &gt; 1"><xsl:text> / </xsl:text></xsl:if>
                <span class="forme">
                  <xsl:if test="@surligne = '1'"><xsl:attribute name="class">forme surligne</xsl:attribute></xsl:if>
                  <xsl:value-of select="."/>
                </span>
              </xsl:for-each>
              <xsl:if test="suite"><span class="suite"><xsl:value-of select="suite"/></span></xsl:if>
            </td>
            <xsl:if test="phonetique">
              <td class="phonetique">
                <xsl:for-each select="phonetique">
                  <xsl:if test="position() &gt; 1"><xsl:text> / </xsl:text></xsl:if>
                  <xsl:value-of select="."/>
                </xsl:for-each>
              </td>
            </xsl:if>
          </tr>
        </xsl:for-each>
      </tbody>
    </table>
  </xsl:template>

  <!-- The phonetic table of one tense, loaded into the shown page. -->
  <xsl:template match="table_phonetique">
    <div class="table_phonetique" data-mode="{@mode}">
      <xsl:apply-templates select="temps"/>
    </div>
  </xsl:template>
</xsl:stylesheet>
