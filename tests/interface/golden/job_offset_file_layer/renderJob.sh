#!/bin/sh
printf '%s\n' 'Rename this batchfile if you want to use it again'
printf '%s\n' 'Starting at 12:34:56 ' >> renderJob0.log
printf '%s\n' 'Rendering "Located_normal_north_offset-canvas.png" ' >> renderJob0.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Located' 'normal' 'north' 'automirror' 'makeoffsetfile' 'progress' 'renderJob0progress.log' 'outfile' 'Located_normal_north_offset-canvas.png'
printf '%s\n' 'Rendering renderJob0layer0.png (Overworld_normal_north.png) ' >> renderJob0.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Overworld' 'normal' 'north' 'automirror' 'progress' 'renderJob0progress.log' 'outfile' 'renderJob0layer0.png'
printf '%s\n' 'Rendering renderJob0layer1.png (Caves_normal_north_2-layers_caves.png) ' >> renderJob0.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Caves' 'normal' 'north' 'onlylayers' '2' '10' '11' 'cave' 'automirror' 'progress' 'renderJob0progress.log' 'outfile' 'renderJob0layer1.png'
printf '%s\n' 'Post Processing Caves_normal_north_2-layers_caves_2-renders.png ' >> renderJob0.log
./ravelin_g_post_processor 'merge' '2' 'renderJob0layer0.png' 'renderJob0layer1.png' 'delete' 'output' 'Caves_normal_north_2-layers_caves_2-renders.png'

rm -f renderJob0.log
rm -f renderJob0progress.log
