#!/bin/sh
printf '%s\n' 'Rename this batchfile if you want to use it again'
printf '%s\n' 'Starting at 12:34:56 ' >> renderJob0.log
printf '%s\n' 'Rendering "Overworld_normal_north.png" ' >> renderJob0.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Overworld' 'normal' 'north' 'automirror' 'progress' 'renderJob0progress.log' 'beta' 'outfile' 'Overworld_normal_north.png'
printf '%s\n' 'Rendering "Caves_normal_north_2-layers_caves.png" ' >> renderJob0.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Caves' 'normal' 'north' 'onlylayers' '2' '10' '11' 'cave' 'automirror' 'progress' 'renderJob0progress.log' 'beta' 'outfile' 'Caves_normal_north_2-layers_caves.png'
printf '%s\n' 'Rendering "Night_heightmapcolor_east_night.png" ' >> renderJob0.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Night' 'heightmapcolor' 'east' 'night' 'automirror' 'progress' 'renderJob0progress.log' 'beta' 'outfile' 'Night_heightmapcolor_east_night.png'
rm -f renderJob0.log
rm -f renderJob0progress.log
