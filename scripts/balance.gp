# The balance picture: level, gold and gems over game time per seed, and when each facility was
# bought, and the gold earned a minute at each level against a wheel spin's value. Called by
# scripts/balance.sh with runs='dir1 dir2 ...', picture='file.png', earned='earned.csv' (level,
# mean gold a minute) and wheel (the gold a spin pays on average per (2 x level - 1)).
set terminal pngcairo size 1400,1450 font "sans,11" noenhanced
set output picture
set datafile separator ","
set key top left
set grid
set multiplot layout 3,2 title "Plumbrook balance: the whole-game bot from a new save"

set title "Level"
set xlabel "game minutes"
set ylabel "level"
plot for [i=1:words(runs)] word(runs, i)."/timeline.csv" using 1:2 every ::1 with steps lw 2 title "seed ".i

set title "Gold"
set ylabel "gold"
plot for [i=1:words(runs)] word(runs, i)."/timeline.csv" using 1:4 every ::1 with lines lw 2 title "seed ".i

set title "Gems"
set ylabel "gems"
plot for [i=1:words(runs)] word(runs, i)."/timeline.csv" using 1:5 every ::1 with lines lw 2 title "seed ".i

set title "Facilities bought (level at the purchase; names from the first seed)"
set ylabel "level"
plot for [i=1:words(runs)] word(runs, i)."/events.csv" using 2:(strcol(4) eq "purchase" ? $3 : NaN) every ::1 \
       with points pt 7 ps 1.2 title "seed ".i, \
     word(runs, 1)."/events.csv" using 2:(strcol(4) eq "purchase" ? $3 : NaN):5 every ::1 \
       with labels left offset 0.6,0.4 font "sans,8" notitle

set title "Gold earned a minute at each level (mean of the seeds)"
set xlabel "level"
set ylabel "gold a minute"
set key top left
set style fill solid 0.5
set boxwidth 0.7
set xrange [4.5:20.5]
set yrange [0:*]
plot earned using 1:2 every ::1 with boxes title "earned a minute", \
     earned using 1:(wheel * (2 * $1 - 1) / 2) every ::1 with linespoints lw 2 pt 7 title "wheel spin / 2 (target: the bars)"
unset multiplot
