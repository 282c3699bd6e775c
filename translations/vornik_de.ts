<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>About</name>
    <message>
        <source>Если вы нашли ошибку в программе или у вас есть идеи по ее развитию сообщите мне на: %1</source>
        <translation>Fehler gefunden oder Ideen für Vornik? Schreiben Sie mir: %1</translation>
    </message>
    <message>
        <source>About Vornik</source>
        <translation>Über Vornik</translation>
    </message>
    <message>
        <source>Vornik Version 1.03</source>
        <translation>Vornik Version 1.03</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AmountBox</name>
    <message>
        <source>Damage or Heal - %1</source>
        <translation>Schaden oder Heilung - %1</translation>
    </message>
    <message>
        <source>&amp;Damage (a negative number heals):</source>
        <translation>&amp;Schaden (eine negative Zahl heilt):</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Anwenden</translation>
    </message>
</context>
<context>
    <name>BattleFile</name>
    <message>
        <source>Cannot open &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>unit %1</source>
        <translation>Einheit %1</translation>
    </message>
    <message>
        <source>%1 is missing or not a whole number within 32 bits</source>
        <translation>%1 fehlt oder ist keine ganze Zahl im 32-Bit-Bereich</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>ist nicht lesbar</translation>
    </message>
    <message>
        <source>is missing or cannot be read</source>
        <translation>fehlt oder ist nicht lesbar</translation>
    </message>
    <message>
        <source>is larger than %1 x %2</source>
        <translation>ist größer als %1 x %2</translation>
    </message>
    <message>
        <source>cannot be read: there is not enough memory</source>
        <translation>ist nicht lesbar: Der Speicher reicht nicht aus</translation>
    </message>
    <message>
        <source>%1&apos;s portrait %2</source>
        <translation>das Porträt von %1 %2</translation>
    </message>
    <message>
        <source>%1&apos;s &quot;tieRank&quot; is not between %2 and %3</source>
        <translation>„tieRank“ von %1 liegt nicht zwischen %2 und %3</translation>
    </message>
    <message>
        <source>%1 is marked dead although it has no maximum damage</source>
        <translation>%1 ist als tot markiert, hat aber keinen Höchstschaden</translation>
    </message>
    <message>
        <source>%1 is marked dead although its damage is below its maximum</source>
        <translation>%1 ist als tot markiert, obwohl ihr Schaden unter dem Höchstschaden liegt</translation>
    </message>
    <message>
        <source>%1 is marked alive although its damage has reached its maximum</source>
        <translation>%1 ist als lebend markiert, obwohl ihr Schaden den Höchstschaden erreicht hat</translation>
    </message>
    <message>
        <source>%1&apos;s &quot;%2&quot; is not 0 or 1</source>
        <translation>„%2“ von %1 ist nicht 0 oder 1</translation>
    </message>
    <message>
        <source>%1 is not a condition</source>
        <translation>%1 ist kein Zustand</translation>
    </message>
    <message>
        <source>%1 has no name</source>
        <translation>%1 hat keinen Namen</translation>
    </message>
    <message>
        <source>%1&apos;s &quot;rounds&quot; is not a whole number of at least 0</source>
        <translation>„rounds“ von %1 ist keine ganze Zahl ab 0</translation>
    </message>
    <message>
        <source>%1 has a timing although it has no duration</source>
        <translation>%1 hat einen Zeitpunkt, aber keine Dauer</translation>
    </message>
    <message>
        <source>%1&apos;s &quot;timing&quot; is not &quot;start&quot; or &quot;end&quot;</source>
        <translation>„timing“ von %1 ist nicht „start“ oder „end“</translation>
    </message>
    <message>
        <source>%1 is timed by a unit that does not exist</source>
        <translation>%1 wird von einer Einheit gezählt, die es nicht gibt</translation>
    </message>
    <message>
        <source>%1&apos;s group is not a whole number from 1 to %2</source>
        <translation>die Gruppe von %1 ist keine ganze Zahl von 1 bis %2</translation>
    </message>
    <message>
        <source>%1&apos;s conditions are not a list</source>
        <translation>die Zustände von %1 sind keine Liste</translation>
    </message>
    <message>
        <source>%1&apos;s condition %2</source>
        <translation>Zustand %2 von %1</translation>
    </message>
    <message>
        <source>%1 is not a unit</source>
        <translation>%1 ist keine Einheit</translation>
    </message>
    <message>
        <source>%1&apos;s &quot;%2&quot;</source>
        <translation>„%2“ von %1</translation>
    </message>
    <message>
        <source>%1 names a portrait that does not exist</source>
        <translation>%1 nennt ein Porträt, das es nicht gibt</translation>
    </message>
    <message>
        <source>the initiative order does not name every unit once</source>
        <translation>die Initiativereihenfolge nennt nicht jede Einheit genau einmal</translation>
    </message>
    <message>
        <source>the initiative order names a unit that does not exist</source>
        <translation>die Initiativereihenfolge nennt eine Einheit, die es nicht gibt</translation>
    </message>
    <message>
        <source>the initiative order names %1 twice</source>
        <translation>die Initiativereihenfolge nennt %1 zweimal</translation>
    </message>
    <message>
        <source>the initiative order puts %1 ahead of %2, whose initiative is higher</source>
        <translation>die Initiativereihenfolge stellt %1 vor %2, obwohl %2 die höhere Initiative hat</translation>
    </message>
    <message>
        <source>the initiative order splits group %1</source>
        <translation>die Initiativereihenfolge trennt Gruppe %1</translation>
    </message>
    <message>
        <source>group %1 has two initiatives</source>
        <translation>Gruppe %1 hat zwei Initiativen</translation>
    </message>
    <message>
        <source>it is in round %1 although it holds no units</source>
        <translation>der Kampf steht in Runde %1, enthält aber keine Einheiten</translation>
    </message>
    <message>
        <source>it is in round %1 although no unit has the turn</source>
        <translation>der Kampf steht in Runde %1, aber keine Einheit ist am Zug</translation>
    </message>
    <message>
        <source>%1 skips this turn although it counts down at the start of a turn</source>
        <translation>%1 überspringt diesen Zug, obwohl er zu Beginn eines Zuges gezählt wird</translation>
    </message>
    <message>
        <source>%1 skips this turn although its timing unit is not acting now</source>
        <translation>%1 überspringt diesen Zug, obwohl die zählende Einheit gerade nicht am Zug ist</translation>
    </message>
    <message>
        <source>its format version is missing or not valid</source>
        <translation>ihre Formatversion fehlt oder ist ungültig</translation>
    </message>
    <message>
        <source>it was written by a newer version of Vornik</source>
        <translation>sie wurde von einer neueren Version von Vornik geschrieben</translation>
    </message>
    <message>
        <source>it holds no list of units</source>
        <translation>sie enthält keine Liste von Einheiten</translation>
    </message>
    <message>
        <source>it holds no list of portraits</source>
        <translation>sie enthält keine Liste von Porträts</translation>
    </message>
    <message>
        <source>the current unit does not exist</source>
        <translation>die Einheit am Zug gibt es nicht</translation>
    </message>
    <message>
        <source>the round is not a whole number of at least 1</source>
        <translation>die Runde ist keine ganze Zahl ab 1</translation>
    </message>
    <message>
        <source>the battle</source>
        <translation>dem Kampf</translation>
    </message>
    <message>
        <source>it is not a Vornik battle file</source>
        <translation>es ist keine Vornik-Kampfdatei</translation>
    </message>
    <message>
        <source>it is larger than 64 MB</source>
        <translation>sie ist größer als 64 MB</translation>
    </message>
    <message>
        <source>it is damaged or incomplete</source>
        <translation>sie ist beschädigt oder unvollständig</translation>
    </message>
    <message numerus="yes">
        <source>it holds %n units; a battle has at most %1</source>
        <translation>
            <numerusform>sie enthält %n Einheit; ein Kampf hat höchstens %1</numerusform>
            <numerusform>sie enthält %n Einheiten; ein Kampf hat höchstens %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1&apos;s name is longer than %2 characters</source>
        <translation>der Name von %1 ist länger als %2 Zeichen</translation>
    </message>
    <message>
        <source>%1 has %2 conditions; a unit has at most %3</source>
        <translation>%1 hat %2 Zustände; eine Einheit hat höchstens %3</translation>
    </message>
    <message>
        <source>entry %1 of its log is damaged</source>
        <translation>Eintrag %1 seines Protokolls ist beschädigt</translation>
    </message>
    <message numerus="yes">
        <source>its log is not a list of at most %n entries</source>
        <translation>
            <numerusform>sein Protokoll ist keine Liste von höchstens %n Eintrag</numerusform>
            <numerusform>sein Protokoll ist keine Liste von höchstens %n Einträgen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BattleList</name>
    <message>
        <source>initiative </source>
        <translation>Initiative </translation>
    </message>
    <message>
        <source>damage %1 of %2</source>
        <translation>Schaden %1 von %2</translation>
    </message>
    <message>
        <source>damage %1</source>
        <translation>Schaden %1</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>wartet</translation>
    </message>
    <message>
        <source>no conditions</source>
        <translation>keine Zustände</translation>
    </message>
    <message>
        <source>hidden from the players</source>
        <translation>vor den Spielern verborgen</translation>
    </message>
    <message>
        <source>shown to the players</source>
        <translation>für die Spieler sichtbar</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Initiative</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Damage</source>
        <translation>Schaden</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>Zustände</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Vornik - Battle List</source>
        <translation>Vornik - Kampfliste</translation>
    </message>
    <message>
        <source>+ / - damage  ·  D or a digit: damage by an amount, - heals  ·  Enter properties  ·  C conditions  ·  H hide or show  ·  Delete remove  ·  P portrait  ·  R reroll d20  ·  G group, Shift+G ungroup  ·  Shift or Ctrl with the arrows, Ctrl+Space, Ctrl+A: several units  ·  Space next step  ·  Ctrl+N new battle  ·  Ctrl+Z undo  ·  Ctrl+L board</source>
        <translation>+ / - Schaden  ·  D oder eine Ziffer: Schaden um einen Betrag, - heilt  ·  Eingabe Eigenschaften  ·  C Zustände  ·  H verbergen oder zeigen  ·  Entf entfernen  ·  P Porträt  ·  R W20 neu würfeln  ·  G gruppieren, Umschalt+G Gruppe auflösen  ·  Umschalt oder Strg mit den Pfeilen, Strg+Leertaste, Strg+A: mehrere Einheiten  ·  Leertaste nächster Schritt  ·  Strg+N neuer Kampf  ·  Strg+Z rückgängig  ·  Strg+L Spielbrett</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>&amp;Battle</source>
        <translation>&amp;Kampf</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Select two or more units to group them.</source>
        <translation>Wählen Sie zwei oder mehr Einheiten aus, um sie zu gruppieren.</translation>
    </message>
    <message>
        <source>Round %1. %2</source>
        <translation>Runde %1. %2</translation>
    </message>
    <message>
        <source>Ended: %1.</source>
        <translation>Beendet: %1.</translation>
    </message>
    <message>
        <source>No longer counted: %1.</source>
        <translation>Nicht mehr gezählt: %1.</translation>
    </message>
    <message>
        <source>%1 selected.</source>
        <translation>%1 ausgewählt.</translation>
    </message>
    <message numerus="yes">
        <source>%n units selected.</source>
        <translation>
            <numerusform>%n Einheit ausgewählt.</numerusform>
            <numerusform>%n Einheiten ausgewählt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n units</source>
        <translation>
            <numerusform>%n Einheit</numerusform>
            <numerusform>%n Einheiten</numerusform>
        </translation>
    </message>
    <message>
        <source>Maximum - %1</source>
        <translation>Maximum - %1</translation>
    </message>
    <message>
        <source>&amp;Maximum damage (0 for none):</source>
        <translation>&amp;Maximaler Schaden (0 für keinen):</translation>
    </message>
    <message>
        <source>Base - %1</source>
        <translation>Basis - %1</translation>
    </message>
    <message>
        <source>&amp;Base initiative:</source>
        <translation>&amp;Basis-Initiative:</translation>
    </message>
</context>
<context>
    <name>BattleLog</name>
    <message>
        <source>Round</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>What happened</source>
        <translation>Was geschah</translation>
    </message>
    <message>
        <source>Vornik - Battle Log</source>
        <translation>Vornik - Kampfprotokoll</translation>
    </message>
    <message>
        <source>Battle log</source>
        <translation>Kampfprotokoll</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Plain text (*.txt)|*.txt|Markdown (*.md)|*.md||</source>
        <translation>Reiner Text (*.txt)|*.txt|Markdown (*.md)|*.md||</translation>
    </message>
    <message>
        <source>Cannot export the battle log to &quot;%1&quot;: %2.</source>
        <translation>Das Kampfprotokoll kann nicht nach &quot;%1&quot; exportiert werden: %2.</translation>
    </message>
    <message>
        <source>Conditions changed: %1.</source>
        <translation>Zustände geändert: %1.</translation>
    </message>
    <message>
        <source>Changed: %1.</source>
        <translation>Geändert: %1.</translation>
    </message>
    <message>
        <source>The battle changed.</source>
        <translation>Der Kampf hat sich geändert.</translation>
    </message>
    <message>
        <source>Round %1</source>
        <translation>Runde %1</translation>
    </message>
    <message>
        <source>Battle Log</source>
        <translation>Kampfprotokoll</translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>hidden</source>
        <translation>verborgen</translation>
    </message>
    <message>
        <source>Dam:</source>
        <translation>Sch:</translation>
    </message>
    <message>
        <source>    dead    </source>
        <translation>    tot     </translation>
    </message>
    <message>
        <source> dead (-%1) </source>
        <translation> tot (-%1) </translation>
    </message>
    <message>
        <source>Inic:</source>
        <translation>Ini:</translation>
    </message>
</context>
<context>
    <name>ChangeSentence</name>
    <message>
        <source>%1, damage %2 of %3</source>
        <translation>%1, Schaden %2 von %3</translation>
    </message>
    <message>
        <source>%1, damage %2</source>
        <translation>%1, Schaden %2</translation>
    </message>
    <message>
        <source>, dead</source>
        <translation>, tot</translation>
    </message>
    <message>
        <source>%1 hidden from the players.</source>
        <translation>%1 vor den Spielern verborgen.</translation>
    </message>
    <message>
        <source>%1 shown to the players.</source>
        <translation>%1 den Spielern gezeigt.</translation>
    </message>
    <message>
        <source>%1 is now %2.</source>
        <translation>%1 heißt jetzt %2.</translation>
    </message>
    <message>
        <source>%1 has a new portrait.</source>
        <translation>%1 hat ein neues Porträt.</translation>
    </message>
    <message>
        <source>%1 has no portrait.</source>
        <translation>%1 hat kein Porträt.</translation>
    </message>
    <message>
        <source>Grouped: %1.</source>
        <translation>Gruppiert: %1.</translation>
    </message>
    <message>
        <source>Ungrouped: %1.</source>
        <translation>Gruppe aufgelöst: %1.</translation>
    </message>
    <message>
        <source>Numbered units of one name roll once as a group.</source>
        <translation>Nummerierte Einheiten eines Namens würfeln einmal als Gruppe.</translation>
    </message>
    <message>
        <source>New units roll alone.</source>
        <translation>Neue Einheiten würfeln einzeln.</translation>
    </message>
    <message>
        <source>Round %1.</source>
        <translation>Runde %1.</translation>
    </message>
    <message>
        <source>%1, initiative %2, place %3 of %4.</source>
        <translation>%1, Initiative %2, Platz %3 von %4.</translation>
    </message>
    <message>
        <source>New order: %1 first.</source>
        <translation>Neue Reihenfolge: %1 zuerst.</translation>
    </message>
    <message>
        <source>%1 added, initiative %2.</source>
        <translation>%1 hinzugefügt, Initiative %2.</translation>
    </message>
    <message>
        <source>%1 removed.</source>
        <translation>%1 entfernt.</translation>
    </message>
    <message>
        <source>No longer counted: %1.</source>
        <translation>Nicht mehr gezählt: %1.</translation>
    </message>
    <message>
        <source>Ended: %1.</source>
        <translation>Beendet: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n units grouped.</source>
        <translation>
            <numerusform>%n Einheit gruppiert.</numerusform>
            <numerusform>%n Einheiten gruppiert.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n units ungrouped.</source>
        <translation>
            <numerusform>%n Einheit aus der Gruppe gelöst.</numerusform>
            <numerusform>%n Einheiten aus der Gruppe gelöst.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n changes.</source>
        <translation>
            <numerusform>%n Änderung.</numerusform>
            <numerusform>%n Änderungen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n units added.</source>
        <translation>
            <numerusform>%n Einheit hinzugefügt.</numerusform>
            <numerusform>%n Einheiten hinzugefügt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n units removed.</source>
        <translation>
            <numerusform>%n Einheit entfernt.</numerusform>
            <numerusform>%n Einheiten entfernt.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is a player character.</source>
        <translation>%1 ist ein Spielercharakter.</translation>
    </message>
    <message>
        <source>%1 is no longer a player character.</source>
        <translation>%1 ist kein Spielercharakter mehr.</translation>
    </message>
    <message>
        <source>Dead units are passed over.</source>
        <translation>Tote Einheiten werden übersprungen.</translation>
    </message>
    <message>
        <source>Dead units take their turns.</source>
        <translation>Tote Einheiten kommen an die Reihe.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: %2
»%1 --help« gibt weitere Informationen.
</translation>
    </message>
    <message>
        <source>Usage: %1 [options] [FILE]</source>
        <translation>Aufruf: %1 [Optionen] [DATEI]</translation>
    </message>
    <message>
        <source>%1: only the first file is opened; ignored: %2
</source>
        <translation>%1: nur die erste Datei wird geöffnet; übergangen: %2
</translation>
    </message>
    <message>
        <source>Vornik keeps one battle of a tabletop role-playing game for its game master: the units in initiative order, whose turn it is, their damage and their portraits.</source>
        <translation>Vornik führt einen Kampf eines Pen-&amp;-Paper-Rollenspiels für die Spielleitung: die Einheiten in Initiativereihenfolge, wer am Zug ist, ihren Schaden und ihre Porträts.</translation>
    </message>
    <message>
        <source>A battle file (.vornik) to open.</source>
        <translation>Eine Kampfdatei (.vornik), die geöffnet wird.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[DATEI]</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Damage +1</source>
        <translation>Schaden +1</translation>
    </message>
    <message>
        <source>Damage -1</source>
        <translation>Schaden -1</translation>
    </message>
    <message>
        <source>Damage or Heal by Amount...</source>
        <translation>Schaden oder Heilung um Betrag...</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Eigenschaften...</translation>
    </message>
    <message>
        <source>Conditions...</source>
        <translation>Zustände...</translation>
    </message>
    <message>
        <source>Hide or Show to the Players</source>
        <translation>Vor den Spielern verbergen oder zeigen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Portrait...</source>
        <translation>Porträt...</translation>
    </message>
    <message>
        <source>Detach Portrait</source>
        <translation>Porträt lösen</translation>
    </message>
    <message>
        <source>Reroll d20</source>
        <translation>W20 neu würfeln</translation>
    </message>
    <message>
        <source>Group Initiative</source>
        <translation>Initiative gruppieren</translation>
    </message>
    <message>
        <source>Ungroup Initiative</source>
        <translation>Initiativegruppe auflösen</translation>
    </message>
    <message>
        <source>Roll once per group of the same name</source>
        <translation>Einmal pro Gruppe gleichen Namens würfeln</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Spielbrett</translation>
    </message>
    <message>
        <source>Player View</source>
        <translation>Spieleransicht</translation>
    </message>
    <message>
        <source>Battle List</source>
        <translation>Kampfliste</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Add Units from File...</source>
        <translation>Einheiten aus Datei hinzufügen...</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Nächster Schritt</translation>
    </message>
    <message>
        <source>New Battle</source>
        <translation>Neuer Kampf</translation>
    </message>
    <message>
        <source>Portrait for New Units...</source>
        <translation>Porträt für neue Einheiten...</translation>
    </message>
    <message>
        <source>&amp;About Vornik...</source>
        <translation>Ü&amp;ber Vornik...</translation>
    </message>
    <message>
        <source>Share Player View</source>
        <translation>Spieleransicht teilen</translation>
    </message>
    <message>
        <source>Battle Log</source>
        <translation>Kampfprotokoll</translation>
    </message>
    <message>
        <source>Player Character</source>
        <translation>Spielercharakter</translation>
    </message>
    <message>
        <source>Set Maximum...</source>
        <translation>Maximum setzen...</translation>
    </message>
    <message>
        <source>Set Base...</source>
        <translation>Basis setzen...</translation>
    </message>
    <message>
        <source>Give the Turn</source>
        <translation>Den Zug geben</translation>
    </message>
    <message>
        <source>Pass Over the Dead</source>
        <translation>Tote überspringen</translation>
    </message>
    <message>
        <source>Give the Turn to the Selected Unit</source>
        <translation>Der gewählten Einheit den Zug geben</translation>
    </message>
</context>
<context>
    <name>Conditions</name>
    <message>
        <source>%1 on %2</source>
        <translation>%1 bei %2</translation>
    </message>
    <message>
        <source>Blinded</source>
        <translation>Blind</translation>
    </message>
    <message>
        <source>Charmed</source>
        <translation>Bezaubert</translation>
    </message>
    <message>
        <source>Deafened</source>
        <translation>Taub</translation>
    </message>
    <message>
        <source>Exhaustion</source>
        <translation>Erschöpfung</translation>
    </message>
    <message>
        <source>Frightened</source>
        <translation>Verängstigt</translation>
    </message>
    <message>
        <source>Grappled</source>
        <translation>Gepackt</translation>
    </message>
    <message>
        <source>Incapacitated</source>
        <translation>Kampfunfähig</translation>
    </message>
    <message>
        <source>Invisible</source>
        <translation>Unsichtbar</translation>
    </message>
    <message>
        <source>Paralyzed</source>
        <translation>Gelähmt</translation>
    </message>
    <message>
        <source>Petrified</source>
        <translation>Versteinert</translation>
    </message>
    <message>
        <source>Poisoned</source>
        <translation>Vergiftet</translation>
    </message>
    <message>
        <source>Prone</source>
        <translation>Liegend</translation>
    </message>
    <message>
        <source>Restrained</source>
        <translation>Festgesetzt</translation>
    </message>
    <message>
        <source>Stunned</source>
        <translation>Betäubt</translation>
    </message>
    <message>
        <source>Unconscious</source>
        <translation>Bewusstlos</translation>
    </message>
</context>
<context>
    <name>ConditionsEditor</name>
    <message>
        <source>Conditions</source>
        <translation>Zustände</translation>
    </message>
    <message>
        <source>until removed</source>
        <translation>bis entfernt</translation>
    </message>
    <message>
        <source>end of turn</source>
        <translation>Ende des Zugs</translation>
    </message>
    <message>
        <source>start of turn</source>
        <translation>Beginn des Zugs</translation>
    </message>
    <message>
        <source>&amp;Secret: hidden from the players</source>
        <translation>&amp;Geheim: vor den Spielern verborgen</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>C&amp;hange</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>Puts the row in place of the selected condition</source>
        <translation>Ersetzt den ausgewählten Zustand durch die Zeile</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>R&amp;ounds:</source>
        <translation>R&amp;unden:</translation>
    </message>
    <message>
        <source>Counted at the &amp;timing:</source>
        <translation>Gezählt zu&amp;m Zeitpunkt:</translation>
    </message>
    <message>
        <source>Of the t&amp;urn of:</source>
        <translation>Im &amp;Zug von:</translation>
    </message>
    <message>
        <source>&amp;Conditions:</source>
        <translation>&amp;Zustände:</translation>
    </message>
    <message>
        <source>Conditions - %1</source>
        <translation>Zustände - %1</translation>
    </message>
    <message>
        <source>each unit&apos;s own</source>
        <translation>jeder Einheit selbst</translation>
    </message>
    <message>
        <source>%1: </source>
        <translation>%1: </translation>
    </message>
    <message>
        <source> (start of %1&apos;s turn)</source>
        <translation> (Beginn des Zugs von %1)</translation>
    </message>
    <message>
        <source> (end of %1&apos;s turn)</source>
        <translation> (Ende des Zugs von %1)</translation>
    </message>
    <message>
        <source>, secret</source>
        <translation>, geheim</translation>
    </message>
    <message>
        <source>Enter in Rounds changes %1 on %2; Add gives it as a new condition.</source>
        <translation>Eingabe in Runden ändert %1 bei %2; Hinzufügen vergibt ihn als neuen Zustand.</translation>
    </message>
    <message>
        <source>Enter in Rounds changes %1; Add gives it as a new condition.</source>
        <translation>Eingabe in Runden ändert %1; Hinzufügen vergibt ihn als neuen Zustand.</translation>
    </message>
    <message>
        <source>Enter in Rounds gives the condition to all %1 units.</source>
        <translation>Eingabe in Runden gibt allen %1 Einheiten den Zustand.</translation>
    </message>
    <message>
        <source>Enter in Rounds adds the condition.</source>
        <translation>Eingabe in Runden fügt den Zustand hinzu.</translation>
    </message>
    <message numerus="yes">
        <source>Conditions - %n units</source>
        <translation>
            <numerusform>Zustände - %n Einheit</numerusform>
            <numerusform>Zustände - %n Einheiten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>There is no display to show the window on; to use it through a VNC viewer instead, run:
  %1
and connect the viewer to %2.
</source>
        <translation>Es gibt keinen Bildschirm, auf dem das Fenster erscheinen kann; um es stattdessen über einen VNC-Viewer zu nutzen, starten Sie:
  %1
und verbinden Sie den Viewer mit %2.
</translation>
    </message>
    <message>
        <source>The window is shown over VNC: connect a viewer to %1.
</source>
        <translation>Das Fenster wird über VNC gezeigt: Verbinden Sie einen Viewer mit %1.
</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Vornik battles|*.vornik|All Files|*||</source>
        <translation>Vornik-Kämpfe|*.vornik|Alle Dateien|*||</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>es ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; does not exist</source>
        <translation>den Ordner „%1“ gibt es nicht</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder</source>
        <translation>„%1“ ist kein Ordner</translation>
    </message>
    <message>
        <source>there is not enough memory</source>
        <translation>der Speicher reicht nicht aus</translation>
    </message>
    <message>
        <source>it is larger than 64 MB</source>
        <translation>sie ist größer als 64 MB</translation>
    </message>
    <message>
        <source>a portrait could not be stored</source>
        <translation>ein Porträt konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>die Datei gibt es nicht</translation>
    </message>
    <message>
        <source>permission to read it was denied</source>
        <translation>das Lesen wurde nicht erlaubt</translation>
    </message>
    <message>
        <source>it could not be read</source>
        <translation>sie konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>permission to write there was denied</source>
        <translation>das Schreiben dort wurde nicht erlaubt</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>der Datenträger ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>den Ordner gibt es nicht</translation>
    </message>
    <message>
        <source>the system reports &quot;%1&quot;</source>
        <translation>das System meldet „%1“</translation>
    </message>
    <message>
        <source>another window or program is still saving it after %1 seconds; try again later</source>
        <translation>ein anderes Fenster oder Programm speichert sie nach %1 Sekunden noch; bitte später erneut versuchen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; beside it is not a regular file, so no other window can be kept from saving it at the same time</source>
        <translation>„%1“ daneben ist keine gewöhnliche Datei, daher kann kein anderes Fenster davon abgehalten werden, sie gleichzeitig zu speichern</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Vornik</source>
        <translation>Vornik</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>PC   </source>
        <translation>SC   </translation>
    </message>
    <message>
        <source>Initiative</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>New Battle</source>
        <translation>Neuer Kampf</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Spielbrett</translation>
    </message>
    <message>
        <source>Iniciative:</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Initiative:</source>
        <translation>Initiative:</translation>
    </message>
    <message>
        <source>Portrait for new units</source>
        <translation>Porträt für neue Einheiten</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>add d20 to inic</source>
        <translation>+W20 auf Ini</translation>
    </message>
    <message>
        <source>Add a d20 roll to the initiative</source>
        <translation>Einen W20-Wurf zur Initiative addieren</translation>
    </message>
    <message>
        <source>Board rows</source>
        <translation>Zeilen des Spielbretts</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Vornik cannot keep the battle list&apos;s size and place: %1.</source>
        <translation>Vornik kann Größe und Position der Kampfliste nicht speichern: %1.</translation>
    </message>
    <message>
        <source>Vornik cannot give the condition for &quot;%1&quot; rounds: the rounds are a whole number from 0 to %2, and 0 lasts until the condition is removed.</source>
        <translation>Vornik kann den Zustand nicht für „%1“ Runden vergeben: Die Runden sind eine ganze Zahl von 0 bis %2, und 0 gilt, bis der Zustand entfernt wird.</translation>
    </message>
    <message>
        <source>Vornik cannot use &quot;%1&quot; as a portrait: it is not a picture that Vornik can read.</source>
        <translation>Vornik kann „%1“ nicht als Porträt verwenden: Es ist kein Bild, das Vornik lesen kann.</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was opened. Overwrite it?</source>
        <translation>%1 wurde seit dem Öffnen von einem anderen Programm geändert. Überschreiben?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no units to add.</source>
        <translation>„%1“ enthält keine Einheiten zum Hinzufügen.</translation>
    </message>
    <message>
        <source>This battle has not been saved. Save it before closing?</source>
        <translation>Dieser Kampf wurde noch nicht gespeichert. Vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>Save the restored battle?</source>
        <translation>Den wiederhergestellten Kampf speichern?</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer at %2. It was removed from the recent battles.</source>
        <translation>„%1“ liegt nicht mehr unter %2. Der Eintrag wurde aus den letzten Kämpfen entfernt.</translation>
    </message>
    <message>
        <source>Vornik cannot keep the recent battles and the folder of battle files in %1: %2.</source>
        <translation>Vornik kann die letzten Kämpfe und den Ordner der Kampfdateien nicht in %1 ablegen: %2.</translation>
    </message>
    <message numerus="yes">
        <source>Remove %n units?</source>
        <translation>
            <numerusform>%n Einheit entfernen?</numerusform>
            <numerusform>%n Einheiten entfernen?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n units from &quot;%1&quot; were left out: a battle holds at most %2 units.</source>
        <translation>
            <numerusform>%n Einheit aus „%1“ wurde ausgelassen: Ein Kampf fasst höchstens %2 Einheiten.</numerusform>
            <numerusform>%n Einheiten aus „%1“ wurden ausgelassen: Ein Kampf fasst höchstens %2 Einheiten.</numerusform>
        </translation>
    </message>
    <message>
        <source>Vornik cannot read the recent battles and the folder of battle files from %1: %2. They are not kept until it can.</source>
        <translation>Vornik kann die letzten Kämpfe und den Ordner der Kampfdateien nicht aus %1 lesen: %2. Sie werden erst wieder abgelegt, wenn das möglich ist.</translation>
    </message>
    <message>
        <source>Vornik cannot give %1 another condition: a unit has at most %2 conditions. Remove one first.</source>
        <translation>Vornik kann %1 keinen weiteren Zustand geben: Eine Einheit hat höchstens %2 Zustände. Entfernen Sie zuerst einen.</translation>
    </message>
    <message>
        <source>%1 is dead, and dead units are passed over: the turn stays where it is.</source>
        <translation>%1 ist tot, und tote Einheiten werden übersprungen: Der Zug bleibt, wo er ist.</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source> Jpeg (*.jpg) | *.jpg| Bitmap (*.bmp) |*.bmp| All Files (*.*)|*.*||</source>
        <translation> Jpeg (*.jpg) | *.jpg| Bitmap (*.bmp) |*.bmp| Alle Dateien (*.*)|*.*||</translation>
    </message>
</context>
<context>
    <name>PlayerRolls</name>
    <message>
        <source>New Battle - Players&apos; Rolls</source>
        <translation>Neuer Kampf - Würfe der Spieler</translation>
    </message>
    <message>
        <source>Each player&apos;s total, as the player reports it. Vornik rolls for a unit whose box is left empty.</source>
        <translation>Das Ergebnis jedes Spielers, wie er es ansagt. Für eine Einheit mit leerem Feld würfelt Vornik.</translation>
    </message>
    <message>
        <source>Total for %1</source>
        <translation>Ergebnis für %1</translation>
    </message>
    <message>
        <source>Base %1; empty rolls a d20.</source>
        <translation>Basis %1; leer würfelt einen W20.</translation>
    </message>
    <message>
        <source>%1, base %2:</source>
        <translation>%1, Basis %2:</translation>
    </message>
    <message>
        <source>&amp;Start Battle</source>
        <translation>Kampf &amp;starten</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a whole number. Type the total, or leave the box empty to roll.</source>
        <translation>%1: „%2“ ist keine ganze Zahl. Geben Sie das Ergebnis ein, oder lassen Sie das Feld leer, um zu würfeln.</translation>
    </message>
    <message>
        <source>%1: the total must be from the base, %2, to %3.</source>
        <translation>%1: Das Ergebnis muss zwischen der Basis, %2, und %3 liegen.</translation>
    </message>
</context>
<context>
    <name>PlayerView</name>
    <message>
        <source>Vornik - Player View</source>
        <translation>Vornik - Spieleransicht</translation>
    </message>
    <message>
        <source>Round %1</source>
        <translation>Runde %1</translation>
    </message>
    <message>
        <source>1 condition not shown: the cards are too small</source>
        <translation>1 Zustand nicht angezeigt: Die Karten sind zu klein</translation>
    </message>
    <message>
        <source>%1 conditions not shown: the cards are too small</source>
        <translation>%1 Zustände nicht angezeigt: Die Karten sind zu klein</translation>
    </message>
</context>
<context>
    <name>Properties</name>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Amount to add to or subtract from the damage</source>
        <translation>Betrag, der zum Schaden addiert oder davon abgezogen wird</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>d20</source>
        <translation>W20</translation>
    </message>
    <message>
        <source>Damage</source>
        <translation>Schaden</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>add</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>Add the amount to the damage</source>
        <translation>Den Betrag zum Schaden addieren</translation>
    </message>
    <message>
        <source>sub</source>
        <translation>minus</translation>
    </message>
    <message>
        <source>Subtract the amount from the damage</source>
        <translation>Den Betrag vom Schaden abziehen</translation>
    </message>
    <message>
        <source>load new image</source>
        <translation>Neues Bild</translation>
    </message>
    <message>
        <source>detach</source>
        <translation>lösen</translation>
    </message>
    <message>
        <source>Detach the portrait</source>
        <translation>Das Porträt lösen</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Erg.</translation>
    </message>
    <message>
        <source>Reroll d20</source>
        <translation>W20 neu</translation>
    </message>
    <message>
        <source>Num by Iniciative:</source>
        <translation>Platz (Ini.):</translation>
    </message>
    <message>
        <source>Place in the initiative order:</source>
        <translation>Platz in der Initiativereihenfolge:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Porträt</translation>
    </message>
    <message>
        <source> Iniciative </source>
        <translation> Initiative </translation>
    </message>
    <message>
        <source>Initiative</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source> Damage </source>
        <translation> Schaden </translation>
    </message>
    <message>
        <source>Damage:</source>
        <translation>Schad.:</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max:</translation>
    </message>
    <message>
        <source>Place in the initiative order</source>
        <translation>Platz in der Initiativereihenfolge</translation>
    </message>
    <message>
        <source>add/sub:</source>
        <translation>Betrag:</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>Betrag:</translation>
    </message>
    <message>
        <source>Damage %1 of %2.</source>
        <translation>Schaden %1 von %2.</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>&quot;%1&quot; is a link, not a folder of your own</source>
        <translation>„%1“ ist ein Link, kein eigener Ordner</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder</source>
        <translation>„%1“ ist kein Ordner</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; belongs to another user</source>
        <translation>der Ordner „%1“ gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>other users may change the folder &quot;%1&quot;</source>
        <translation>andere Benutzer dürfen den Ordner „%1“ ändern</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; cannot be made</source>
        <translation>der Ordner „%1“ kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>another Vornik kept the recovery folder busy</source>
        <translation>ein anderes Vornik hielt den Wiederherstellungsordner belegt</translation>
    </message>
    <message>
        <source>another user&apos;s files are in the folder &quot;%1&quot;</source>
        <translation>im Ordner „%1“ liegen Dateien eines anderen Benutzers</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; cannot be written</source>
        <translation>in den Ordner „%1“ kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the battle cannot stand as a roster</source>
        <translation>der Kampf ergibt keine gültige Aufstellung</translation>
    </message>
    <message>
        <source>there is not enough memory</source>
        <translation>der Speicher reicht nicht aus</translation>
    </message>
    <message>
        <source>a portrait could not be stored</source>
        <translation>ein Porträt konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>no thread could be started to write it</source>
        <translation>es konnte kein Thread zum Schreiben gestartet werden</translation>
    </message>
    <message>
        <source>it is far too large to be a recovery file</source>
        <translation>sie ist viel zu groß für eine Wiederherstellungsdatei</translation>
    </message>
    <message>
        <source>it was written by a newer version of Vornik</source>
        <translation>sie wurde von einer neueren Version von Vornik geschrieben</translation>
    </message>
    <message>
        <source>its &quot;%1&quot; is missing or not valid</source>
        <translation>ihr „%1“ fehlt oder ist ungültig</translation>
    </message>
    <message>
        <source>it is damaged or incomplete</source>
        <translation>sie ist beschädigt oder unvollständig</translation>
    </message>
    <message>
        <source>it is not a Vornik recovery file</source>
        <translation>es ist keine Vornik-Wiederherstellungsdatei</translation>
    </message>
    <message>
        <source>its format version is missing or not valid</source>
        <translation>ihre Formatversion fehlt oder ist ungültig</translation>
    </message>
    <message>
        <source>it holds no battle</source>
        <translation>sie enthält keinen Kampf</translation>
    </message>
    <message>
        <source>Vornik did not close properly. Restore the battle from %1 (%2 unit)?</source>
        <translation>Vornik wurde nicht richtig beendet. Den Kampf vom %1 (%2 Einheit) wiederherstellen?</translation>
    </message>
    <message>
        <source>Vornik did not close properly. Restore the battle from %1 (%2 units)?</source>
        <translation>Vornik wurde nicht richtig beendet. Den Kampf vom %1 (%2 Einheiten) wiederherstellen?</translation>
    </message>
    <message>
        <source>Vornik cannot keep battles for recovery after a crash: %1. Everything else works as usual.</source>
        <translation>Vornik kann Kämpfe nicht für die Wiederherstellung nach einem Absturz aufbewahren: %1. Alles andere funktioniert wie gewohnt.</translation>
    </message>
    <message>
        <source>The battle kept in &quot;%1&quot; was written by a newer version of Vornik. It is left as it is; start that version to restore it.</source>
        <translation>Der in „%1“ aufbewahrte Kampf wurde von einer neueren Version von Vornik geschrieben. Er bleibt, wie er ist; starten Sie diese Version, um ihn wiederherzustellen.</translation>
    </message>
    <message>
        <source>The battle kept when Vornik last ended cannot be restored: %1. Its file was left where it is.</source>
        <translation>Der beim letzten Ende von Vornik aufbewahrte Kampf kann nicht wiederhergestellt werden: %1. Seine Datei blieb, wo sie ist.</translation>
    </message>
    <message>
        <source>The battle kept when Vornik last ended cannot be restored: %1. Its file was kept as &quot;%2&quot;.</source>
        <translation>Der beim letzten Ende von Vornik aufbewahrte Kampf kann nicht wiederhergestellt werden: %1. Seine Datei wurde als „%2“ aufbewahrt.</translation>
    </message>
    <message>
        <source>The battle kept in &quot;%1&quot; could not be deleted; it will be offered again at the next start.</source>
        <translation>Der in „%1“ aufbewahrte Kampf konnte nicht gelöscht werden; er wird beim nächsten Start wieder angeboten.</translation>
    </message>
    <message>
        <source>unit %1</source>
        <translation>Einheit %1</translation>
    </message>
    <message>
        <source>The battle was restored, but the portrait files of these units were missing or could not be read, so they came back without their portraits: %1.</source>
        <translation>Der Kampf wurde wiederhergestellt, aber die Porträtdateien dieser Einheiten fehlten oder waren nicht lesbar, deshalb kamen sie ohne Porträt zurück: %1.</translation>
    </message>
    <message>
        <source>The battle kept in &quot;%1&quot; belongs to another user, so it cannot be offered here. Start Vornik as that user to restore it, or make its files yours (chown) and start Vornik again.</source>
        <translation>Der in „%1“ aufbewahrte Kampf gehört einem anderen Benutzer und kann hier nicht angeboten werden. Starten Sie Vornik als dieser Benutzer, um ihn wiederherzustellen, oder übernehmen Sie seine Dateien (chown) und starten Sie Vornik erneut.</translation>
    </message>
    <message>
        <source>Vornik cannot keep this battle for recovery after a crash: %1. Save it to keep it.</source>
        <translation>Vornik kann diesen Kampf nicht für die Wiederherstellung nach einem Absturz aufbewahren: %1. Speichern Sie ihn, um ihn zu behalten.</translation>
    </message>
    <message>
        <source>the text of its Name box is longer than %1 characters</source>
        <translation>der Text ihres Namensfelds ist länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>The restored battle came from &quot;%1&quot;, a name without its folder, so Vornik cannot tell which file that is. The battle is restored without a file; save it to choose one.</source>
        <translation>Der wiederhergestellte Kampf stammt aus „%1“, einem Namen ohne seinen Ordner, daher kann Vornik nicht erkennen, welche Datei das ist. Der Kampf wurde ohne Datei wiederhergestellt; speichern Sie ihn, um eine zu wählen.</translation>
    </message>
    <message>
        <source>The battle kept in &quot;%1&quot; cannot be offered: its lock &quot;%2&quot; is a folder, not a file. Remove that folder, then start Vornik again to restore the battle.</source>
        <translation>Der in „%1“ aufbewahrte Kampf kann nicht angeboten werden: Seine Sperre „%2“ ist ein Ordner, keine Datei. Entfernen Sie diesen Ordner und starten Sie Vornik dann erneut, um den Kampf wiederherzustellen.</translation>
    </message>
    <message>
        <source>The battle kept in &quot;%1&quot; cannot be offered: its lock &quot;%2&quot; is a named pipe, not a file. Remove that pipe, then start Vornik again to restore the battle.</source>
        <translation>Der in „%1“ aufbewahrte Kampf kann nicht angeboten werden: Seine Sperre „%2“ ist eine benannte Pipe, keine Datei. Entfernen Sie diese Pipe und starten Sie Vornik dann erneut, um den Kampf wiederherzustellen.</translation>
    </message>
    <message>
        <source>The battle kept in &quot;%1&quot; cannot be offered: its lock &quot;%2&quot; is not a regular file. Remove it, then start Vornik again to restore the battle.</source>
        <translation>Der in „%1“ aufbewahrte Kampf kann nicht angeboten werden: Seine Sperre „%2“ ist keine gewöhnliche Datei. Entfernen Sie sie und starten Sie Vornik dann erneut, um den Kampf wiederherzustellen.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>the file or its folder cannot be written</source>
        <translation>die Datei oder ihr Ordner ist nicht beschreibbar</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; is a link, and links are not followed</source>
        <translation>der Ordner „%1“ ist eine Verknüpfung, und Verknüpfungen wird nicht gefolgt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder</source>
        <translation>„%1“ ist kein Ordner</translation>
    </message>
    <message>
        <source>it is a link, and links are not followed</source>
        <translation>sie ist eine Verknüpfung, und Verknüpfungen wird nicht gefolgt</translation>
    </message>
    <message>
        <source>it is larger than 1 MB</source>
        <translation>sie ist größer als 1 MB</translation>
    </message>
    <message>
        <source>another program has kept it locked for more than 2 seconds</source>
        <translation>ein anderes Programm hält sie seit mehr als 2 Sekunden gesperrt</translation>
    </message>
    <message>
        <source>no temporary file could be made to read it</source>
        <translation>es konnte keine temporäre Datei zum Lesen angelegt werden</translation>
    </message>
    <message>
        <source>no temporary file could be made</source>
        <translation>es konnte keine temporäre Datei angelegt werden</translation>
    </message>
</context>
<context>
    <name>SharePage</name>
    <message>
        <source>en</source>
        <comment>the language of the page, as its code</comment>
        <translation>de</translation>
    </message>
    <message>
        <source>Vornik - Player View</source>
        <translation>Vornik - Spieleransicht</translation>
    </message>
    <message>
        <source>Round %1</source>
        <translation>Runde %1</translation>
    </message>
    <message>
        <source>%1&apos;s turn</source>
        <translation>%1 ist am Zug</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Als Nächstes</translation>
    </message>
    <message>
        <source>Dead</source>
        <translation>Tot</translation>
    </message>
    <message>
        <source>The battle has not begun.</source>
        <translation>Der Kampf hat noch nicht begonnen.</translation>
    </message>
    <message>
        <source>Connection lost. Trying again...</source>
        <translation>Verbindung verloren. Neuer Versuch …</translation>
    </message>
</context>
<context>
    <name>ShareWindow</name>
    <message>
        <source>Sharing the player view could not start: Vornik cannot listen on %1, port %2, or any other port there.

%3</source>
        <translation>Die Spieleransicht kann nicht geteilt werden: Vornik kann weder auf %1, Port %2, noch auf einem anderen Port dort lauschen.

%3</translation>
    </message>
    <message>
        <source>Vornik - Share</source>
        <translation>Vornik - Teilen</translation>
    </message>
    <message>
        <source>The players open this address in a browser on the same network as this computer, or scan the code with a phone&apos;s camera.</source>
        <translation>Die Spieler öffnen diese Adresse in einem Browser im selben Netzwerk wie dieser Computer oder scannen den Code mit der Kamera eines Telefons.</translation>
    </message>
    <message>
        <source>&amp;Network:</source>
        <translation>&amp;Netzwerk:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>QR code of the address</source>
        <translation>QR-Code der Adresse</translation>
    </message>
    <message>
        <source>Plain HTTP on the local network, as is usual for such tools: a browser would warn of a certificate of this computer&apos;s own. The address is the key; give it only to the table.</source>
        <translation>Einfaches HTTP im lokalen Netzwerk, wie bei solchen Werkzeugen üblich: Vor einem eigenen Zertifikat dieses Computers würde ein Browser warnen. Die Adresse ist der Schlüssel; geben Sie sie nur den Leuten am Tisch.</translation>
    </message>
    <message>
        <source>&amp;Stop Sharing</source>
        <translation>Teilen &amp;beenden</translation>
    </message>
    <message>
        <source>1 browser is watching.</source>
        <translation>1 Browser schaut zu.</translation>
    </message>
    <message>
        <source>%1 browsers are watching.</source>
        <translation>%1 Browser schauen zu.</translation>
    </message>
</context>
<context>
    <name>UnitSentence</name>
    <message>
        <source>, group %1</source>
        <translation>, Gruppe %1</translation>
    </message>
    <message>
        <source>acting now</source>
        <translation>ist am Zug</translation>
    </message>
    <message>
        <source>next</source>
        <translation>als Nächstes</translation>
    </message>
    <message>
        <source>dead</source>
        <translation>tot</translation>
    </message>
    <message>
        <source> (secret)</source>
        <translation> (geheim)</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>verborgen</translation>
    </message>
    <message>
        <source>shown</source>
        <translation>sichtbar</translation>
    </message>
    <message>
        <source>%1, initiative %2, damage %3</source>
        <translation>%1, Initiative %2, Schaden %3</translation>
    </message>
    <message>
        <source> of %1</source>
        <translation> von %1</translation>
    </message>
    <message>
        <source> secret</source>
        <translation> geheim</translation>
    </message>
    <message>
        <source>, hidden from the players</source>
        <translation>, vor den Spielern verborgen</translation>
    </message>
    <message>
        <source>No units.</source>
        <translation>Keine Einheiten.</translation>
    </message>
    <message>
        <source>No unit acts yet; first: %1.</source>
        <translation>Noch ist niemand am Zug; zuerst: %1.</translation>
    </message>
    <message>
        <source>%1 acts now.</source>
        <translation>%1 ist am Zug.</translation>
    </message>
    <message>
        <source>%1 acts now; next: %2.</source>
        <translation>%1 ist am Zug; danach: %2.</translation>
    </message>
    <message numerus="yes">
        <source> %n rounds</source>
        <translation>
            <numerusform> %n Runde</numerusform>
            <numerusform> %n Runden</numerusform>
        </translation>
    </message>
    <message>
        <source>player character</source>
        <translation>Spielercharakter</translation>
    </message>
    <message>
        <source>No unit acts: every unit is dead.</source>
        <translation>Keine Einheit ist am Zug: Alle Einheiten sind tot.</translation>
    </message>
</context>
<context>
    <name>WindowMenu</name>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>&amp;Minimieren</translation>
    </message>
    <message>
        <source>Ma&amp;ximize</source>
        <translation>Ma&amp;ximieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
</TS>
