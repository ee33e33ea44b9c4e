// The module's feedbacks: each asks one question of the state (state.js) and has the look a key takes
// when the answer is yes.
import { combineRgb } from '@companion-module/base'
import { stateTest } from './state.js'

export const COLOURS = {
	white: combineRgb(255, 255, 255),
	black: combineRgb(0, 0, 0),
	red: combineRgb(204, 0, 0),
	green: combineRgb(0, 153, 51),
	amber: combineRgb(230, 150, 0),
	yellow: combineRgb(255, 221, 0),
	blue: combineRgb(0, 90, 180),
	purple: combineRgb(110, 40, 160),
	grey: combineRgb(60, 60, 60),
}

const alarmOption = {
	type: 'dropdown',
	id: 'alarm',
	label: 'Alarm',
	default: 0,
	choices: [
		{ id: 0, label: 'Any alarm' },
		{ id: 1, label: 'Alarm 1' },
		{ id: 2, label: 'Alarm 2' },
		{ id: 3, label: 'Alarm 3' },
		{ id: 4, label: 'Alarm 4' },
	],
}

export const FEEDBACKS = [
	{ id: 'running', name: 'Timer running', style: { bgcolor: COLOURS.green, color: COLOURS.white } },
	{ id: 'paused', name: 'Timer paused', style: { bgcolor: COLOURS.amber, color: COLOURS.black } },
	{
		id: 'alarm',
		name: 'In an alarm phase',
		options: [alarmOption],
		style: { bgcolor: COLOURS.blue, color: COLOURS.white },
	},
	{ id: 'final_seconds', name: 'Final seconds', style: { bgcolor: COLOURS.yellow, color: COLOURS.black } },
	{ id: 'overtime', name: 'Overtime (the time is up)', style: { bgcolor: COLOURS.red, color: COLOURS.white } },
	{ id: 'muted', name: 'Sound muted', style: { bgcolor: COLOURS.purple, color: COLOURS.white } },
	{ id: 'blackout', name: 'Blackout on', style: { bgcolor: COLOURS.grey, color: COLOURS.white } },
]

// What Companion's setFeedbackDefinitions takes; `getState()` gives the state as it stands (or null).
export function feedbackDefinitions(getState) {
	const defs = {}
	for (const f of FEEDBACKS) {
		defs[f.id] = {
			type: 'boolean',
			name: f.name,
			defaultStyle: f.style,
			options: f.options ?? [],
			callback: (feedback) => stateTest(f.id, getState(), feedback.options),
		}
	}
	return defs
}

export const FEEDBACK_IDS = FEEDBACKS.map((f) => f.id)
