<?xml version="1.0" encoding="UTF-8"?>
<!--
  Quorvel: the lexical field.

  The page, its header and censored content are those of
  dicos_quorvel_commun.xsl. Here: the word cloud of each sense, each word a link
  to its own article whose size follows its score (0 to 1), the group shown
  being the one the document selects; then, when the document asks for them, the
  filters: the senses and each sense's groups, each a link asking the program
  for that sense and group. Scores and numbers are read as numbers only, labels
  as text.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://www.w3.org/1999/xhtml">
  <xsl:include href="dicos_quorvel_commun.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="no" omit-xml-declaration="yes"/>

  <xsl:template match="/">
    <xsl:call-template name="qv-page">
      <xsl:with-param name="feuille" select="'dicos champ_lexical'"/>
    </xsl:call-template>
  </xsl:template>

  <!-- The small cloud offers the large one; the large one its "+" menu of
       senses and categories, which the page script asks for at the button's
       place. -->
  <xsl:template match="activerPleinEcran">
    <xsl:choose>
      <xsl:when test="@etat = '1'">
        <p class="plein_ecran">
          <a class="plein_ecran" href="qorvdico:?action=agrandirrapetisser">⤢</a>
        </p>
      </xsl:when>
      <xsl:when test="@etat = '0'">
        <p class="plein_ecran">
          <a class="bouton_plus" href="#">+</a>
        </p>
      </xsl:when>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="canevas"/>

  <xsl:template match="listeResultats">
    <xsl:variable name="groupe" select="number(@groupeInitial)"/>
    <div class="listeResultats">
      <xsl:if test="@afficheFiltres = '1'">
        <xsl:apply-templates select="listeSens"/>
      </xsl:if>
      <xsl:for-each select="sensResultats">
        <section class="sensResultats" data-sens="{number(@value)}">
          <xsl:if test="count(../sensResultats) &gt; 1">
            <h2 class="etiquette_sens"><xsl:value-of select="@etiquette"/></h2>
          </xsl:if>
          <xsl:if test="../@afficheFiltres = '1'">
            <xsl:apply-templates select="listeGroupe"/>
          </xsl:if>
          <xsl:variable name="choisi" select="groupeResultats[number(@valeur) = $groupe]"/>
          <xsl:choose>
            <xsl:when test="$choisi"><xsl:apply-templates select="$choisi[1]"/></xsl:when>
            <xsl:otherwise><xsl:apply-templates select="groupeResultats[1]"/></xsl:otherwise>
          </xsl:choose>
        </section>
      </xsl:for-each>
    </div>
  </xsl:template>

  <!-- The sense filter. -->
  <xsl:template match="listeSens">
    <nav class="listeSens">
      <xsl:for-each select="sens">
        <a data-sens="{number(@value)}" data-groupe="0"
           href="{concat('qorvdico:?action=changementsens&amp;sens=', number(@value))}">
          <xsl:attribute name="class">
            <xsl:choose>
              <xsl:when test="@selectionnay = 'vrai'">filtre_sens courant</xsl:when>
              <xsl:otherwise>filtre_sens</xsl:otherwise>
            </xsl:choose>
          </xsl:attribute>
          <xsl:value-of select="@etiquette"/>
        </a>
      </xsl:for-each>
    </nav>
  </xsl:template>

  <!-- The group filter of one sense; group 0 is every category. -->
  <xsl:template match="listeGroupe">
    <xsl:variable name="sens" select="number(../@value)"/>
    <nav class="listeGroupe">
      <xsl:for-each select="groupe">
        <a data-sens="{$sens}" data-groupe="{number(@value)}"
           href="{concat('qorvdico:?action=changementgroupe&amp;sens=', $sens, '&amp;groupe=', number(@value))}">
          <xsl:attribute name="class">
            <xsl:choose>
              <xsl:when test="@selectionnay = 'vrai'">filtre_groupe courant</xsl:when>
              <xsl:otherwise>filtre_groupe</xsl:otherwise>
            </xsl:choose>
          </xsl:attribute>
          <xsl:value-of select="@etiquette"/>
        </a>
      </xsl:for-each>
    </nav>
  </xsl:template>

  <!-- The cloud: from 80 % for a score of 0 to 200 % for a score of 1. -->
  <xsl:template match="groupeResultats">
    <p class="nuage" data-groupe="{number(@valeur)}">
      <xsl:for-each select="resultat">
        <xsl:variable name="s" select="number(@score)"/>
        <xsl:variable name="score">
          <xsl:choose>
            <xsl:when test="not($s &gt;= 0)">0</xsl:when>
            <xsl:when test="$s &gt; 1">1</xsl:when>
            <xsl:otherwise><xsl:value-of select="$s"/></xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:if test="position() &gt; 1"><xsl:text> </xsl:text></xsl:if>
        <a class="mot_champ" data-score="{$score}" style="{concat('font-size: ', round(80 + 120 * $score), '%')}">
          <xsl:call-template name="qv-lien-mot"/>
          <xsl:value-of select="@etiquette"/>
        </a>
      </xsl:for-each>
    </p>
  </xsl:template>
</xsl:stylesheet>
