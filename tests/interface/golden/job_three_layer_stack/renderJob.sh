#!/bin/sh
printf '%s\n' 'Rename this batchfile if you want to use it again'
printf '%s\n' 'Starting at 12:34:56 ' >> renderJob0.log
printf '%s\n' 'Rendering renderJob0layer0.png (Overworld_normal_north.png) ' >> renderJob0.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Overworld' 'normal' 'north' 'automirror' 'progress' 'renderJob0progress.log' 'verbosity' '2' 'outfile' 'renderJob0layer0.png'
printf '%s\n' 'Rendering renderJob0layer1.png (Caves_normal_north_2-layers_caves.png) ' >> renderJob0.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Caves' 'normal' 'north' 'onlylayers' '2' '10' '11' 'cave' 'automirror' 'progress' 'renderJob0progress.log' 'verbosity' '2' 'outfile' 'renderJob0layer1.png'
printf '%s\n' 'Rendering renderJob0layer2.png (Night_heightmapcolor_east_night_2-renders.png) ' >> renderJob0.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Night' 'heightmapcolor' 'east' 'night' 'automirror' 'progress' 'renderJob0progress.log' 'verbosity' '2' 'outfile' 'renderJob0layer2.png'
printf '%s\n' 'Post Processing Night_heightmapcolor_east_night_3-renders.png ' >> renderJob0.log
./ravelin_g_post_processor 'merge' '3' 'renderJob0layer0.png' 'renderJob0layer1.png' 'renderJob0layer2.png' 'rotate' '90' 'color' 'White' 'delete' 'output' 'Night_heightmapcolor_east_night_3-renders.png'

rm -f renderJob0.log
rm -f renderJob0progress.log
