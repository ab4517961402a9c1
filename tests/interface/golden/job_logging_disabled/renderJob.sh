#!/bin/sh
printf '%s\n' 'Rename this batchfile if you want to use it again'
./ravelin_g_renderer 'folder' 'World1' 'name' 'Overworld' 'normal' 'north' 'automirror' 'progress' 'renderJob0progress.log' 'outfile' 'renderJob0layer0.png'
./ravelin_g_renderer 'folder' 'World1' 'name' 'Caves' 'normal' 'north' 'onlylayers' '2' '10' '11' 'cave' 'automirror' 'progress' 'renderJob0progress.log' 'outfile' 'renderJob0layer1.png'
./ravelin_g_post_processor 'merge' '2' 'renderJob0layer0.png' 'renderJob0layer1.png' 'delete' 'output' 'Caves_normal_north_2-layers_caves_2-renders.png'

